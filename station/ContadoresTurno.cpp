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

// How far behind the server's clock the rows kept between refreshes end: one minute.
constexpr TDateTime kMargem = 1.0 / (24 * 60);

// The rows created from `inicio` (inclusive) to `fim` (exclusive), through the creation-time index.
TContagem contar(TDateTime inicio, TDateTime fim, int idLinhaProducao)
{
    TQuery consulta(kDataBase);
    consulta.SQL() = ConsultasEstacao::ContadoresPeriodo();
    consulta.ParamByName(QStringLiteral("data_inicio")).setAsDateTime(inicio);
    consulta.ParamByName(QStringLiteral("data_fim")).setAsDateTime(fim);
    consulta.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
    consulta.Open();
    TContagem contagem;
    for (; !consulta.Eof(); consulta.Next()) {
        const QString mensagem = consulta.FieldByName(QStringLiteral("MENSAGEM")).AsString();
        if (mensagem == TextosErro::GeradoLoteEntrada) {
            contagem.aceitas += consulta.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
            contagem.entradas += consulta.FieldByName(QStringLiteral("ENTRADAS")).AsInteger();
        } else if (mensagem == kEtiquetaNaoImpressa) {
            if (const TField entrada = consulta.FieldByName(QStringLiteral("SEM_ETIQUETA")); !entrada.IsNull())
                contagem.semEtiqueta.insert(entrada.AsFloat());
        } else if (mensagem.startsWith(QStringLiteral("ERROR_"))) {
            contagem.erros[mensagem] += consulta.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
        }
    }
    return contagem;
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

void TContagem::Somar(const TContagem& outra)
{
    aceitas += outra.aceitas;
    entradas += outra.entradas;
    for (const auto& [codigo, quantidade] : outra.erros)
        erros[codigo] += quantidade;
    semEtiqueta.insert(outra.semEtiqueta.cbegin(), outra.semEtiqueta.cend());
}

TContadores TContagemTurno::Ler(double codigoEmpresa, int idLinhaProducao)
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
    if (codigoEmpresa != codigoEmpresa_ || idLinhaProducao != idLinhaProducao_ || periodo.inicio != periodo_.inicio
        || periodo.fim != periodo_.fim) {
        codigoEmpresa_ = codigoEmpresa;
        idLinhaProducao_ = idLinhaProducao;
        periodo_ = periodo;
        corte_ = periodo.inicio;
        anteriores_ = {};
    }
    const TDateTime corte = std::clamp(agora - kMargem, corte_, periodo.fim);
    if (corte > corte_) {
        anteriores_.Somar(contar(corte_, corte, idLinhaProducao));
        corte_ = corte;
    }
    TContagem contagem = anteriores_;
    contagem.Somar(contar(corte_, periodo.fim, idLinhaProducao));

    TContadores c;
    c.titulo = periodo.titulo;
    c.aceitas = contagem.aceitas;
    c.erros = contagem.erros;
    c.semEtiqueta = static_cast<int>(contagem.semEtiqueta.size());
    // No table keeps a trace of a printed label: an accepted box's entry had its label printed
    // unless the label job left its ERROR_9992 rows.
    c.etiquetas = std::max(0, contagem.entradas - c.semEtiqueta);
    return c;
}

} // namespace ContadoresTurno
