#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies a failed posting left
// in ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO, in a grid with their count in its footer, and a
// toolbar button that prints them on the default printer. The error dialog creates it for one
// failed posting, shows it when there is something to show and releases it.
#include "RelatorioInconsistenciaContabil.h"
#include "TF_Single_Form5.h"

#include <QString>

#include <vector>

class QPrinter;
class QTableView;
class QToolButton;
class TModeloConsulta;
class TQuery;
class TRodapeGrade;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

public:
    // Runs FormCreate: reads the company and the period and opens the inconsistencies; throws
    // when the database fails.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    QToolButton* B_Imprime;
    // Owned by DS_Inconsistencia, which reads its rows for the grid.
    TQuery* Q_Inconsistencia = nullptr;
    TModeloConsulta* DS_Inconsistencia;
    QTableView* cxGrid1;
    // "Total:" and the row count, under "Empresa".
    TRodapeGrade* cxGrid1Rodape;
    TRelatorioInconsistenciaContabil Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    // Prints on the default printer, without preview; failures propagate.
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    // Closes and opens Q_Inconsistencia again; the grid and its footer follow.
    void ReabrirInconsistencias();
    // Prints the report on the printer, with the report's page layout.
    void Imprimir(QPrinter& impressora);

private:
    void AtualizarRodape();
    std::vector<TLinhaInconsistenciaContabil> LinhasRelatorio();
};
