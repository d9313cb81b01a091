#include "DigitacaoNumerica.h"

#include "TNumEdit.h"

#include <algorithm>

namespace {

void moverCursor(EstadoDigitacao& estado, int posicao)
{
    estado.cursor = posicao;
    estado.inicioSelecao = posicao;
    estado.tamanhoSelecao = 0;
}

void inserir(EstadoDigitacao& estado, QChar caractere)
{
    if (estado.tamanhoSelecao > 0) {
        estado.texto.replace(estado.inicioSelecao, estado.tamanhoSelecao, caractere);
        moverCursor(estado, estado.inicioSelecao + 1);
    } else {
        estado.texto.insert(estado.cursor, caractere);
        moverCursor(estado, estado.cursor + 1);
    }
}

// The caret keeps its place relative to the digits; zero has no sign to change.
void alternarSinal(EstadoDigitacao& estado)
{
    const double valor = TNumEdit::TextoParaValor(estado.texto);
    if (valor > 0) {
        estado.texto.prepend(u'-');
        moverCursor(estado, estado.cursor + 1);
    } else if (valor < 0) {
        estado.texto.remove(0, 1);
        moverCursor(estado, std::max(0, estado.cursor - 1));
    }
}

} // namespace

DigitacaoNumerica::DigitacaoNumerica(quint8 decimais, QChar separador) : decimais_(decimais), separador_(separador) {}

bool DigitacaoNumerica::antesDoSinal(const EstadoDigitacao& estado) const
{
    return TNumEdit::TextoParaValor(estado.texto) < 0 && estado.cursor == 0 && estado.tamanhoSelecao == 0;
}

// The caret is in a decimal part that already has all its decimals, with nothing selected.
bool DigitacaoNumerica::decimaisCheiasAtras(const EstadoDigitacao& estado) const
{
    const qsizetype separador = estado.texto.indexOf(separador_);
    return separador >= 0 && estado.tamanhoSelecao == 0 && estado.cursor > separador
        && estado.texto.size() - separador - 1 >= decimais_;
}

std::optional<EstadoDigitacao> DigitacaoNumerica::Digitar(const EstadoDigitacao& estado, QChar caractere) const
{
    if (caractere == u',' || caractere == u'.')
        caractere = separador_;
    const bool sinal = caractere == u'-';
    const bool aceito = sinal || EhDigitoDecimal(caractere) || caractere == separador_;
    if (!aceito || (!sinal && antesDoSinal(estado)) || (caractere == separador_ && decimais_ == 0))
        return std::nullopt;

    EstadoDigitacao novo = estado;
    const bool todoSelecionado = novo.tamanhoSelecao == novo.texto.size();
    if (sinal && !todoSelecionado) {
        alternarSinal(novo);
        return novo;
    }
    if (caractere == separador_ && !todoSelecionado) {
        const qsizetype existente = novo.texto.indexOf(separador_);
        if (existente >= 0) {
            moverCursor(novo, int(existente) + 1);
            return novo;
        }
        // At most Decimals digits may follow the new separator.
        const int cursor = novo.tamanhoSelecao > 0 ? novo.inicioSelecao : novo.cursor;
        if (cursor + decimais_ < novo.texto.size()) {
            novo.texto.truncate(cursor + decimais_);
            moverCursor(novo, cursor);
        }
    }
    // In a full decimal part the typed character takes the place of the last one, or is refused
    // when there is no character after the caret to give way.
    if (decimaisCheiasAtras(novo)) {
        if (novo.cursor == novo.texto.size())
            return std::nullopt;
        novo.texto.chop(1);
    }
    inserir(novo, caractere);
    return novo;
}

std::optional<EstadoDigitacao> DigitacaoNumerica::DigitarTexto(EstadoDigitacao estado, QStringView texto) const
{
    for (const QChar caractere : texto) {
        const auto novo = Digitar(estado, caractere);
        if (!novo)
            return std::nullopt;
        estado = *novo;
    }
    return estado;
}

bool DigitacaoNumerica::TeclaDeEdicaoRecusada(const EstadoDigitacao& estado, bool backspace) const
{
    if (antesDoSinal(estado))
        return true;
    return !backspace && decimaisCheiasAtras(estado) && estado.cursor == estado.texto.size();
}
