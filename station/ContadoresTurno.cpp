#include "ContadoresTurno.h"

#include "ConsultasEstacao.h"
#include "DatabaseRegistry.h"
#include "DateFormat.h"
#include "DiaProducao.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"
#include "TextosErro.h"

#include <QStringList>
#include <QTime>

#include <algorithm>

namespace ContadoresTurno {

namespace {

// The code of the rows a label that did not come out leaves beside its box's accepted row, each
// pointing at the box's entry.
const QString kEtiquetaNaoImpressa = QStringLiteral("ERROR_9992");

// An "HH:MM" text as a time; invalid when it is not one.
QTime hora(const QString& texto)
{
    return QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm"));
}

int minutoDoDia(const QTime& t)
{
    return t.hour() * 60 + t.minute();
}

} // namespace

TPeriodo Periodo(TDateTime agora, const std::vector<TTurno>& turnos, const QString& horaInicioDia)
{
    const auto [dia, horaAgora] = decodeDateTime(agora);
    const int minuto = minutoDoDia(horaAgora);
    for (const TTurno& t : turnos) {
        const QTime inicio = hora(t.horaInicio);
        const QTime fim = hora(t.horaFim);
        if (!inicio.isValid() || !fim.isValid())
            continue;
        const int de = minutoDoDia(inicio);
        const int ate = minutoDoDia(fim);
        if (de <= ate ? minuto < de || minuto >= ate : minuto < de && minuto >= ate)
            continue;
        // Past midnight, a shift that crosses it began the day before.
        const QDate diaInicio = minuto < de ? dia.addDays(-1) : dia;
        return {t.descricao, encodeDateTime(diaInicio, inicio), encodeDateTime(de < ate ? diaInicio : diaInicio.addDays(1), fim)};
    }
    const TDateTime diaProducao = CalcularDiaProducao(agora, horaInicioDia);
    const QTime inicioDia = horaInicioDia.isEmpty() ? QTime(0, 0) : hora(horaInicioDia);
    const QDate data = decodeDateTime(diaProducao).first;
    return {QStringLiteral("Dia ") + formatDateTime(QStringLiteral("dd/mm/yyyy"), diaProducao),
            encodeDateTime(data, inicioDia), encodeDateTime(data.addDays(1), inicioDia)};
}

QString TContadores::Texto() const
{
    QStringList partes{QStringLiteral("aceitas %1").arg(aceitas)};
    for (const auto& [codigo, quantidade] : erros)
        partes << QStringLiteral("%1 %2").arg(codigo).arg(quantidade);
    partes << QStringLiteral("etiquetas %1").arg(etiquetas);
    if (semEtiqueta > 0)
        partes << QStringLiteral("sem etiqueta %1").arg(semEtiqueta);
    return titulo + QStringLiteral(": ") + partes.join(QStringLiteral(" · "));
}

TContadores Ler(double codigoEmpresa, int idLinhaProducao)
{
    TQuery turnos(kDataBase);
    turnos.SQL() = ConsultasEstacao::TurnosEmpresa();
    turnos.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    turnos.Open();
    const TDateTime agora =
        turnos.IsEmpty() ? DataServidor() : turnos.FieldByName(QStringLiteral("DATA_SERVIDOR")).AsDateTime();
    const QString horaInicioDia = turnos.IsEmpty() ? QString() : turnos.FieldByName(QStringLiteral("HORA_INICIO_DIA")).AsString();
    std::vector<TTurno> lista;
    for (; !turnos.Eof(); turnos.Next()) {
        if (!turnos.FieldByName(QStringLiteral("DESCRICAO")).IsNull())
            lista.push_back({turnos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                             turnos.FieldByName(QStringLiteral("HORA_INICIO")).AsString(),
                             turnos.FieldByName(QStringLiteral("HORA_FIM")).AsString()});
    }
    const TPeriodo periodo = Periodo(agora, lista, horaInicioDia);

    TQuery contagem(kDataBase);
    contagem.SQL() = ConsultasEstacao::ContadoresPeriodo();
    contagem.ParamByName(QStringLiteral("data_inicio")).setAsDateTime(periodo.inicio);
    contagem.ParamByName(QStringLiteral("data_fim")).setAsDateTime(periodo.fim);
    contagem.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
    contagem.Open();
    TContadores c;
    c.titulo = periodo.titulo;
    int entradas = 0;
    for (; !contagem.Eof(); contagem.Next()) {
        const QString mensagem = contagem.FieldByName(QStringLiteral("MENSAGEM")).AsString();
        if (mensagem == TextosErro::GeradoLoteEntrada) {
            c.aceitas = contagem.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
            entradas = contagem.FieldByName(QStringLiteral("ENTRADAS")).AsInteger();
        } else if (mensagem == kEtiquetaNaoImpressa) {
            c.semEtiqueta = contagem.FieldByName(QStringLiteral("ENTRADAS")).AsInteger();
        } else if (mensagem.startsWith(QStringLiteral("ERROR_"))) {
            c.erros[mensagem] = contagem.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
        }
    }
    // No table keeps a trace of a printed label: an accepted box's entry had its label printed
    // unless the label job left its ERROR_9992 rows.
    c.etiquetas = std::max(0, entradas - c.semEtiqueta);
    return c;
}

} // namespace ContadoresTurno
