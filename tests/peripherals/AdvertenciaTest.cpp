// The warning service: without a test display it shows a real modal box (caption, warning icon,
// text, OK button), also when asked from another thread; with one installed, nothing modal appears.
#include "Advertencia.h"
#include "AplicacaoTeste.h"
#include "CapturaAdvertencias.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

struct CaixaVista {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
};

// Looks for the modal box every 10 ms, notes what it shows and presses its OK button. After two
// seconds without one, closes whatever is modal, so the test fails instead of hanging.
void fecharCaixaQuandoAparecer(CaixaVista& vista, int tentativas = 200)
{
    QTimer::singleShot(10, [&vista, tentativas] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (tentativas > 0)
                fecharCaixaQuandoAparecer(vista, tentativas - 1);
            return;
        }
        vista.titulo = caixa->windowTitle();
        vista.texto = caixa->text();
        vista.icone = caixa->icon();
        for (QAbstractButton* b : caixa->buttons())
            vista.botoes << b->text();
        if (QAbstractButton* ok = caixa->button(QMessageBox::Ok))
            ok->click();
        else
            caixa->reject();
    });
}

void verificarCaixa(const CaixaVista& vista, const QString& texto)
{
    EXPECT_EQ(vista.titulo, ".:: Advertência ::.");
    EXPECT_EQ(vista.texto, texto);
    EXPECT_EQ(vista.icone, QMessageBox::Warning);
    EXPECT_EQ(vista.botoes.size(), 1);
}

TEST(Advertencia, mostraCaixaModalDeAdvertencia)
{
    AplicacaoTeste();
    CaixaVista vista;
    fecharCaixaQuandoAparecer(vista);

    ExibirAdvertencia("Dispositivo desconhecido.");

    verificarCaixa(vista, "Dispositivo desconhecido.");
}

TEST(Advertencia, deOutraThreadMostraNaThreadDaAplicacao)
{
    AplicacaoTeste();
    CaixaVista vista;
    fecharCaixaQuandoAparecer(vista);
    std::unique_ptr<QThread> leitura(QThread::create([] { ExibirAdvertencia("Atenção!"); }));
    QSignalSpy fim(leitura.get(), &QThread::finished);

    leitura->start();

    ASSERT_TRUE(fim.wait(5000));
    verificarCaixa(vista, "Atenção!");
}

TEST(Advertencia, exibicaoInstaladaRecebeOTextoEDepoisSaiDeCena)
{
    AplicacaoTeste();
    QStringList textos;
    {
        CapturaAdvertencias captura;
        ExibirAdvertencia("primeira");
        textos = captura.textos();
    }
    CaixaVista vista;
    fecharCaixaQuandoAparecer(vista);

    ExibirAdvertencia("segunda");

    EXPECT_EQ(textos, QStringList{"primeira"});
    verificarCaixa(vista, "segunda");
}

} // namespace
