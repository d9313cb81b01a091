#pragma once
// Statement texts of the station's queries: the window opens some of them itself and keeps the
// others as templates that each reading thread copies into query objects of its own.
#include <QString>
#include <QStringList>

class EDatabaseError;

namespace ConsultasEstacao {
// The user's automated lines, with the fixed row "TODAS" (line 0) first in description order.
QStringList Empresa();
// One of the user's automated lines by :id_linha_producao.
QStringList LinhaProducao();
// The workstation's default scale items (:CODIGO_EMPRESA, :NOME_ESTACAO) with the rank of
// their port group (INDICE).
QStringList Balanca();
// One row per distinct serial port of the workstation's scale items, in port order.
QStringList ListaBalanca();
// The grid's rows of one day (:data_inicio to :data_fim) and line (:id_linha_producao, 0 all).
QStringList MainTable();
// The server's clock, the company's (:codigo_empresa) day-start hour and its shifts, one row per
// shift (one with null shift columns when it has none); no row without company parameters.
QStringList TurnosEmpresa();
// The audit rows of a period and line, as MainTable filters them, counted per message: an error
// row by its code ("ERROR_0005"), any other by its whole message; ENTRADAS the distinct
// production entries the rows point at. ERROR_9992 rows are counted per entry (SEM_ETIQUETA).
QStringList ContadoresPeriodo();
QStringList ValidaTodasLinhasAplipack();
QStringList Parametros();
QStringList ParametrosProducao();
QStringList Processo();
// A production entry already recorded for the pre-label (:id_pre_etiqueta).
QStringList CaixaUtilizada();
// The pre-label's sample columns (:id_pre_etiqueta), its row locked until the transaction ends: a
// second station recording the same box waits here until the first one's box is committed.
QStringList PreEtiquetaBloqueada();
// Whether the error is the database refusing a second success row of one pre-label.
bool SegundaLinhaDeSucesso(const EDatabaseError& erro);
// The pre-label with its line's company (:id_pre_etiqueta).
QStringList PreEtiqueta();
// The pre-label a conveyor controller read, by its alphanumeric id (:vIdAlfanumerico).
QStringList PreEtiquetaAlfa();
QStringList InsereProducaoAutomatica();
// Q_ParametrosPLC: the PLC tag names of the workstation (:estacao) of the company (:codigo_empresa).
QStringList ParametrosPLC();
// The printed table of errors: one literal row (CODIGO, DESCRICAO, LABEL1, LABEL2) per code it
// lists, in its order, from the station's table of error codes.
QStringList TabelaErros();
} // namespace ConsultasEstacao
