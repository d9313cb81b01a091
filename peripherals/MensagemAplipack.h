#pragma once
// A message of an Aplipack conveyor controller and the reading string made from it. Positions
// count from 1: 3-9 the pre-label's alphanumeric id, 11-16 the product code, 17-19 three
// characters (the last two are the pieces), 21-25 the weight in kilograms with "." as decimal mark.
#include <QString>
#include <QStringView>

#include <optional>

struct TMensagemAplipack {
    // The controller could not read the box's pre-label.
    bool naoLido = false;
    QString idAlfanumerico;
    QString codigoProduto;
    QString pecas;
    QString peso;
};

// The length of the message the controller's text starts with, once all of it has come: the
// whole layout (25 characters), or a shorter message that ends in "NO LEIDO"; 0 before.
qsizetype FimMensagemAplipack(QStringView texto);

// Takes the message apart; positions beyond a short message are empty.
TMensagemAplipack LerMensagemAplipack(const QString& mensagem);

// Whether the message names no pre-label (empty, or zeros only).
bool SemPreEtiqueta(const TMensagemAplipack& mensagem);

// The product code, and the weight in kilograms with the controller's "." read as the station's
// decimal mark; nothing when the field is no number (a misread or cut message, noise).
std::optional<qlonglong> CodigoProdutoAplipack(const TMensagemAplipack& mensagem);
std::optional<double> PesoAplipack(const TMensagemAplipack& mensagem);

// The reading string of the box: product code left-padded to 9 digits, the pre-label id to 10,
// "R1", the three characters, "%", the weight in grams and "g". Throws EConvertError when the
// product code or the weight is not a number.
QString StringLeituraAplipack(const TMensagemAplipack& mensagem, qlonglong idPreEtiqueta);
