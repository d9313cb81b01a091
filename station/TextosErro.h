#pragma once
// The station's error codes: one table holds each code's message, its description in the printed
// table of errors and the examples printed with it. The messages the reading cycle and the
// acquisition raise, and the printed table, both come from it.
#include <QString>
#include <QVector>

namespace TextosErro {

struct TCodigoErro {
    QString codigo;
    // The message after the code, a colon and a blank.
    QString texto;
    // In the printed table; empty for a code the table does not list.
    QString descricaoImpressa;
    QString label1, label2;
};

// Every code, in the order of the printed table (codes it does not list at their place).
const QVector<TCodigoErro>& Codigos();

// "ERROR_0001: Não leitura de pré-etiqueta na balança"; throws std::out_of_range for a code the
// table does not have.
QString Mensagem(const QString& codigo);

inline const QString ERROR_0001 = Mensagem(QStringLiteral("ERROR_0001"));
inline const QString ERROR_0002 = Mensagem(QStringLiteral("ERROR_0002"));
inline const QString ERROR_0004 = Mensagem(QStringLiteral("ERROR_0004"));
inline const QString ERROR_0005 = Mensagem(QStringLiteral("ERROR_0005"));
inline const QString ERROR_0006 = Mensagem(QStringLiteral("ERROR_0006"));
inline const QString ERROR_0008 = Mensagem(QStringLiteral("ERROR_0008"));
inline const QString ERROR_0009 = Mensagem(QStringLiteral("ERROR_0009"));
inline const QString ERROR_0010 = Mensagem(QStringLiteral("ERROR_0010"));
inline const QString ERROR_0011 = Mensagem(QStringLiteral("ERROR_0011"));
inline const QString ERROR_0012 = Mensagem(QStringLiteral("ERROR_0012"));
inline const QString ERROR_0014 = Mensagem(QStringLiteral("ERROR_0014"));
inline const QString ERROR_0015 = Mensagem(QStringLiteral("ERROR_0015"));
inline const QString ERROR_0016 = Mensagem(QStringLiteral("ERROR_0016"));
inline const QString ERROR_0017 = Mensagem(QStringLiteral("ERROR_0017"));
inline const QString ERROR_0018 = Mensagem(QStringLiteral("ERROR_0018"));
inline const QString ERROR_0019 = Mensagem(QStringLiteral("ERROR_0019"));
inline const QString ERROR_0020 = Mensagem(QStringLiteral("ERROR_0020"));
inline const QString ERROR_0021 = Mensagem(QStringLiteral("ERROR_0021"));
inline const QString ERROR_0023 = Mensagem(QStringLiteral("ERROR_0023"));
inline const QString ERROR_9992 = Mensagem(QStringLiteral("ERROR_9992"));

// The message of an accepted box's audit row.
inline const QString GeradoLoteEntrada = QStringLiteral("Gerado Lote Entrada");

// Another order of the destination must be finished first: its id and the weight it lacks, in the
// process's number format.
QString ERROR_0022(double idTabelaPcp, double restante);

// A fault of the plant's settings that keeps a box from being handled, told to the operator.
QString ErroGeral(const QString& detalhe);

} // namespace TextosErro
