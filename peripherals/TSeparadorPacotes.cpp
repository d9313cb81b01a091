/*
 * Collects text from a device or from direct calls in one buffer and cuts it into packets. receber
 * feeds the buffer in bounded pieces, extrair takes out what is complete, and descartarExcedente
 * makes room when a pending packet fills it. Finished packets wait in a local list and are
 * signalled last.
 */
#include "TSeparadorPacotes.h"

#include <QIODevice>

#include <algorithm>

TSeparadorPacotes::TSeparadorPacotes(QObject* parent)
    : QObject(parent)
{
}

void TSeparadorPacotes::anexar(QIODevice* dispositivo)
{
    // Without this the previous device would keep triggering reads after the change.
    disconnect(conexao_);
    dispositivo_ = dispositivo;
    if (dispositivo)
        conexao_ = connect(dispositivo, &QIODevice::readyRead, this, &TSeparadorPacotes::lerDispositivo);
    limpar();
}

QIODevice* TSeparadorPacotes::dispositivo() const
{
    return dispositivo_;
}

QString TSeparadorPacotes::inicio() const
{
    return inicio_;
}

void TSeparadorPacotes::setInicio(const QString& inicio)
{
    inicio_ = inicio;
    limpar();
}

QString TSeparadorPacotes::fim() const
{
    return fim_;
}

void TSeparadorPacotes::setFim(const QString& fim)
{
    fim_ = fim;
    limpar();
}

void TSeparadorPacotes::limpar()
{
    buffer_.clear();
    descartandoAteFim_ = false;
}

void TSeparadorPacotes::lerDispositivo()
{
    if (dispositivo_)
        receber(QString::fromLatin1(dispositivo_->readAll()));
}

void TSeparadorPacotes::receber(const QString& texto)
{
    // Packets are raised only after the whole text is split, so a handler that reconfigures
    // the splitter never meets a half-processed buffer.
    QStringList prontos;
    qsizetype lido = 0;
    while (lido < texto.size()) {
        // The buffer is below the limit at the top of each pass, so at least one character is
        // taken and the loop advances. With 1000 buffered and 100 arriving, 24 go in first, then
        // 76.
        const qsizetype parte = std::min(texto.size() - lido, TamanhoMaximoBuffer - buffer_.size());
        buffer_ += QStringView(texto).mid(lido, parte);
        lido += parte;
        extrair(prontos);
        if (buffer_.size() >= TamanhoMaximoBuffer)
            descartarExcedente(prontos);
    }
    for (const QString& p : std::as_const(prontos))
        emit pacote(p);
}

void TSeparadorPacotes::extrair(QStringList& prontos)
{
    for (;;) {
        qsizetype corpo = 0;
        if (!inicio_.isEmpty()) {
            const qsizetype i = buffer_.indexOf(inicio_);
            if (i < 0) {
                // The tail may be the beginning of a start string still arriving: with start
                // "ABC", "xxAB" leaves "AB".
                buffer_ = buffer_.right(inicio_.size() - 1);
                return;
            }
            buffer_.remove(0, i);
            corpo = inicio_.size();
        }
        if (fim_.isEmpty()) {
            if (buffer_.size() > corpo) {
                prontos.append(buffer_.mid(corpo));
                buffer_.clear();
            }
            return;
        }
        // Searching past the start string keeps an identical stop string from matching the start
        // itself.
        const qsizetype j = buffer_.indexOf(fim_, corpo);
        if (j < 0)
            return;
        const QString texto = buffer_.mid(corpo, j - corpo);
        buffer_.remove(0, j + fim_.size());
        // This stop string closes the packet whose beginning was dropped, so the text before it is
        // only a remainder.
        if (descartandoAteFim_)
            descartandoAteFim_ = false;
        else
            prontos.append(texto);
    }
}

void TSeparadorPacotes::descartarExcedente(QStringList& prontos)
{
    if (inicio_.isEmpty()) {
        buffer_.clear();
        descartandoAteFim_ = true;
        return;
    }
    // The pending packet starts at the front; a later start string may still begin a good one.
    while (buffer_.size() >= TamanhoMaximoBuffer) {
        // Removing the start string makes extrair look for the next one; each pass shortens the
        // buffer, so the loop ends.
        buffer_.remove(0, inicio_.size());
        extrair(prontos);
    }
}
