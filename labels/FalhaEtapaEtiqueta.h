#pragma once
// What the operator reads when the production-entry or slaughter-lot stage of a label job fails:
// the stage's words and the database's, at the size of error texts.
#include <QString>
#include <QtGlobal>

#include <exception>

inline constexpr qint32 kFonteFalhaEtapa = 12;

inline QString MensagemFalhaEtapa(const std::exception& erro)
{
    return QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + QString::fromUtf8(erro.what());
}
