#include "TF_Erro.h"

#include "DatabaseRegistry.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QtDebug>

#include <memory>

namespace {

const QColor kAzulMarinho(0, 0, 128);
const QString kFimDeLinha = QStringLiteral("\r\n");
// What the accounting posting puts in its error's text.
const QString kMarcaContabilizacao = QStringLiteral("CTB_ONLINE");

void ExecutarBloco(const QString& bloco)
{
    TQuery query(kDataBase);
    query.SQL() = QStringList{bloco};
    query.ExecSQL();
}

QPixmap fundo(const QSize& tamanho)
{
    QPixmap imagem(tamanho);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setPen(kAzulMarinho);
    pintor.drawRect(imagem.rect().adjusted(0, 0, -1, -1));
    return imagem;
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(fundo(Image1->size()));

    Image2 = new QLabel(this);
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(53, 53));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette marinho = Memo1->palette();
    marinho.setColor(QPalette::Text, kAzulMarinho);
    marinho.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(marinho);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    QPalette botao = SpeedButton1->palette();
    botao.setColor(QPalette::ButtonText, kAzulMarinho);
    SpeedButton1->setPalette(botao);
    connect(SpeedButton1, &QToolButton::clicked, this,
            Protegido(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); }));

    PopupMenu1 = new QMenu(this);
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    // Registered on the message as well, so Enter there closes the dialog as the menu says.
    Memo1->addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            Protegido(Copiarinformaestcnicas1, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); }));
    connect(Fechar1, &QAction::triggered, this, Protegido(Fechar1, [this] { SpeedButton1Click(Fechar1); }));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            Protegido(Memo1, [this](const QPoint& ponto) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(ponto)); }));
}

void TF_Erro::Translate(QObject* Sender, const std::exception& E)
{
    Q_UNUSED(Sender);
    const QString mensagem = MensagemExcecao(E);
    if (mensagem.contains(kMarcaContabilizacao, Qt::CaseSensitive)) {
        MostrarInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(mensagemParaUsuario(mensagem));
    exec();
}

void TF_Erro::MostrarInconsistenciasContabeis()
{
    ExecutarBloco(QStringLiteral("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela;
    std::exception_ptr falha;
    try {
        janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        janela->ReabrirInconsistencias();
        if (!janela->Q_Inconsistencia->IsEmpty())
            janela->exec();
    } catch (...) {
        falha = std::current_exception();
    }
    janela.reset();
    // Cleared even after a failed window, or the next failed posting would list these again. A
    // failure of the clearing itself is the one that propagates: it is what leaves them behind.
    ExecutarBloco(QStringLiteral("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                 "  DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    if (falha)
        std::rethrow_exception(falha);
}

QString TF_Erro::mensagemParaUsuario(const QString& mensagem) const
{
    try {
        TQuery query(kDataBase);
        query.SQL() = QStringList{QStringLiteral("select orbis.pkg_erro.mensagem_erro(:1) mensagem from dual")};
        query.ParamByName(QStringLiteral("1")).setAsString(mensagem);
        query.Open();
        return query.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception& falha) {
        qWarning().noquote() << QStringLiteral("Mensagem de erro não traduzida:") << MensagemExcecao(falha);
        return mensagem;
    }
}

void TF_Erro::SpeedButton1Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    QGuiApplication::clipboard()->setText(TextoInformacoesTecnicas());
}

QString TF_Erro::TextoInformacoesTecnicas() const
{
    // The message as a whole keeps its own line break after its last line, as a memo's text has.
    QString exibida;
    const QString texto = Memo1->toPlainText();
    if (!texto.isEmpty())
        exibida = QString(texto).replace(u'\n', kFimDeLinha) + kFimDeLinha;
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), exibida, QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString resultado;
    for (const QString& linha : linhas)
        resultado += linha + kFimDeLinha;
    return resultado;
}

void TF_Erro::showEvent(QShowEvent* event)
{
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
