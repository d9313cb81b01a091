#pragma once
// Scale string parser. A scale repeats its weight as a short text; TBalanca turns one text into
// a weight and a stability flag, keeps the memory that stability across texts needs, and cuts the
// byte stream of a network scale into scale strings. The owner writes the settings after
// construction; nothing is reset afterwards, so the memory spans weighing cycles.
#include <QChar>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

class TBalanca {
public:
    // Positions are 1-based character positions; weights are in the scale's unit.
    std::int16_t FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    std::int16_t FPosicaoInicioPeso = 0;
    std::int16_t FTamanhoPeso = 0;
    std::int16_t FCasasDecimaisPeso = 0;
    // 1: the scale marks a stable weight with a character; 0: stable after repeated equal weights.
    std::int16_t FUtilizaEstabilizacaoBalanca = 0;
    std::int16_t FQuantidadeVerificacoesPeso = 0;

private:
    // The last reported weight (and, below, its stability): what an unreadable string repeats.
    long double FPesoAnterior = 0;
    // Protocol 2: the weight of the previous string, counted towards three in a row.
    long double FPesoAnteriorChecagem = 0;

public:
    // Results of the last processarString.
    long double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    // FPeso was read from the last string itself, not repeated from an earlier one: what a
    // weighing may take as the weight on the scale now.
    bool FPesoLido = false;

private:
    bool FPesoEstavelAnterior = false;

public:
    // Every accepted weight counts as stable.
    bool FUtilizaProtocoloPrt1 = false;
    // 2 selects capture protocol 2: «[U 12.5]», stable unless it starts with "U", reported only
    // once the same weight has arrived three times in a row.
    std::int16_t FProtocoloCapturaPeso = 0;
    // Stream buffer of geraStringLeitura.
    QString FStringSerial;
    std::int32_t FCaracterInicioString = 0;
    // Stamped by the caller before each stream read.
    QDateTime FUltimaLeituraBalanca;
    // Exact length of a valid scale string and of a stream frame; not positive means any length
    // for strings and 25 for frames.
    std::int16_t FTamanhoBuffer = 0;
    // 1: the string carries a weighing-sequence indicator ending at its first space, and the
    // weight field starts right after that space.
    std::int16_t FFormaEnvioPeso = 0;
    std::int16_t FPosicaoInicioIndicadorPesagem = 0;
    // Found in each string in sequence mode.
    std::int16_t FTamanhoIndicadorPesagem = 0;

private:
    std::int32_t QuantidadeVezesPesoVerificado = 0;
    std::int32_t QuantidadeChecagemPeso = 0;
    long double vSeqPesagemAnterior = 0;

public:
    // Updates FPeso, FPesoEstavel, FStringProcessada and FPesoLido. An unreadable string repeats
    // the previous weight and stability.
    void processarString(const QString& s) noexcept;
    // Appends the received text to the stream buffer and hands out the next complete frame:
    // the FTamanhoBuffer (or 25) characters after the start character. The frame keeps its value
    // while the buffer is shorter than one frame and becomes empty while no frame is complete.
    void geraStringLeitura(const QString& recebido, QString& frame) noexcept;

private:
    QString lerCaracterEstabilizacao(const QString& s) const;
    long double divisorCasasDecimais() const;
    // The weight of the string; nullopt when its field does not convert.
    std::optional<long double> lerPeso(const QString& s, QChar separadorDecimal) const;
    long double lerSequenciaPesagem(const QString& s, QChar separadorDecimal);
    std::optional<long double> lerPesoProtocolo2(const QString& s, QChar separadorDecimal);
    void julgarEstabilidade(const QString& s);
    void confirmarProtocolo2();
    void repetirResultadoAnterior();
};
