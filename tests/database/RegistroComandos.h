#pragma once
// Records every statement a connection sends, from any thread.
#include "TDatabase.h"

#include <mutex>
#include <vector>

class RegistroComandos {
public:
    void gravarDe(TDatabase& banco)
    {
        banco.setStatementLog([this](const TStatementLogEntry& entrada) {
            std::lock_guard lock(mutex_);
            entradas_.push_back(entrada);
        });
    }

    std::vector<TStatementLogEntry> entradas()
    {
        std::lock_guard lock(mutex_);
        return entradas_;
    }

    std::vector<QString> textos()
    {
        std::vector<QString> textos;
        for (const TStatementLogEntry& entrada : entradas())
            textos.push_back(entrada.sql);
        return textos;
    }

    void limpar()
    {
        std::lock_guard lock(mutex_);
        entradas_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<TStatementLogEntry> entradas_;
};
