#pragma once
// The WHERE line of a column search: the column (in the database's upper- or lower-case function,
// or as it is), the operator the user chose and the value the user typed. The value never becomes
// statement text: it is bound as the text parameter kParametroPesquisa, so quotes, comment marks
// or semicolons in it are searched for like any other character. In the three LIKE forms the
// percent sign and the underscore typed by the user keep their wildcard meaning.
#include <QString>
#include <QStringList>

inline const QString kParametroPesquisa = QStringLiteral("ValorPesquisa");

// The operators, in the order of the lists of each dialog.
inline const QStringList kOperadoresPesquisa2{
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
inline const QStringList kOperadoresPesquisa5{
    QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
    QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

// The comparison and the text bound to kParametroPesquisa.
struct TPredicado {
    QString comparacao;
    QString valor;
};

// The value trimmed; "Contendo" is LIKE %value%, "Iniciado" LIKE value%, "Finalizado" LIKE %value,
// the others compare with the value. Throws std::invalid_argument for an operator not in the lists.
TPredicado Predicado(const QString& operador, const QString& valor);

// How letter case is treated: both sides raised, both lowered, or as typed.
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

struct TCondicaoPesquisa {
    // "WHERE <column expression> <comparison>".
    QString linha;
    QString valor;
};

// colunaCitada is a result column already quoted (ConsultaMarcada::ColunaCitada).
TCondicaoPesquisa CondicaoPesquisa(const QString& colunaCitada, TCaixaPesquisa caixa, const QString& operador,
                                   const QString& valor);
