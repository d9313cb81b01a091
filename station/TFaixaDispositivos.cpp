#include "TFaixaDispositivos.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString corSituacao(SituacaoDispositivo situacao)
{
    switch (situacao) {
    case SituacaoDispositivo::Aguardando:
        return QStringLiteral("#808080");
    case SituacaoDispositivo::Conectado:
        return QStringLiteral("#008000");
    case SituacaoDispositivo::Reconectando:
        return QStringLiteral("#d08000");
    case SituacaoDispositivo::Perdido:
        break;
    }
    return QStringLiteral("#cc0000");
}

} // namespace

TFaixaDispositivos::TFaixaDispositivos(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnDispositivos"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(18);
    layout->addStretch();
    timer_.setInterval(kIntervaloMs);
    connect(&timer_, &QTimer::timeout, this, &TFaixaDispositivos::Atualizar);
    hide();
}

void TFaixaDispositivos::Vigiar(std::vector<TVigiaDispositivo> vigias)
{
    Limpar();
    vigias_ = std::move(vigias);
    auto* caixa = static_cast<QHBoxLayout*>(layout());
    for (std::size_t i = 0; i < vigias_.size(); ++i) {
        auto* rotulo = new QLabel(this);
        rotulo->setTextFormat(Qt::RichText);
        caixa->insertWidget(static_cast<int>(i), rotulo);
        rotulos_.push_back(rotulo);
    }
    Atualizar();
    setVisible(!vigias_.empty());
    timer_.start();
}

void TFaixaDispositivos::Limpar()
{
    timer_.stop();
    for (QLabel* rotulo : rotulos_)
        delete rotulo;
    rotulos_.clear();
    textos_.clear();
    vigias_.clear();
    hide();
}

void TFaixaDispositivos::Atualizar()
{
    textos_.clear();
    for (std::size_t i = 0; i < vigias_.size(); ++i) {
        const TEstadoDispositivo estado = vigias_[i]();
        textos_ << Texto(estado);
        const QString html = QStringLiteral("<span style=\"color:%1\">&#9679;</span> %2")
                                 .arg(corSituacao(estado.situacao), textos_.last().toHtmlEscaped());
        if (rotulos_[i]->text() != html)
            rotulos_[i]->setText(html);
    }
}

QStringList TFaixaDispositivos::Textos() const
{
    return textos_;
}

QString TFaixaDispositivos::Texto(const TEstadoDispositivo& estado)
{
    QString texto = estado.nome + QStringLiteral(": ") + TextoSituacao(estado.situacao);
    if (!estado.detalhe.isEmpty())
        texto += QStringLiteral(" (") + estado.detalhe + u')';
    texto += estado.ultimoDadoMs > 0
        ? QStringLiteral(" · último dado ") + QDateTime::fromMSecsSinceEpoch(estado.ultimoDadoMs).toString(QStringLiteral("HH:mm:ss"))
        : QStringLiteral(" · sem dados");
    return texto;
}
