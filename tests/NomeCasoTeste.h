#pragma once
// A readable name for a parameterised case that has no name of its own: its position, then the
// case's text with every character a test name cannot hold turned into '_'.
#include <cstddef>
#include <string>
#include <string_view>

inline std::string NomeCasoTeste(std::size_t posicao, std::string_view texto)
{
    std::string nome = std::to_string(posicao);
    nome += '_';
    for (const char c : texto) {
        const bool valido = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (valido)
            nome += c;
        else if (nome.back() != '_')
            nome += '_';
    }
    if (nome.back() == '_')
        nome.pop_back();
    return nome;
}
