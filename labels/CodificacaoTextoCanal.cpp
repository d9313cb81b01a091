/*
 * Encodes a channel's text; a value other than Utf8 goes through ParaCodePage.
 */
#include "CodificacaoTextoCanal.h"

#include "TextoCodePage.h"

QByteArray CodificarTextoCanal(const QString& texto, CodificacaoCanal codificacao)
{
    return codificacao == CodificacaoCanal::Utf8 ? texto.toUtf8() : ParaCodePage(texto);
}
