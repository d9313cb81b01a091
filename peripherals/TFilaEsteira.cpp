#include "TFilaEsteira.h"

namespace {
// Short enough that a stop request is seen at once.
constexpr std::chrono::milliseconds kPausa{5};

qsizetype terminador(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == u'\r' || texto[i] == u'\n')
            return i;
    return -1;
}
} // namespace

TFilaEsteira::TFilaEsteira(TFimMensagem fimMensagem, std::function<void()> transbordou)
    : fimMensagem_(std::move(fimMensagem))
    , transbordou_(std::move(transbordou))
{
}

void TFilaEsteira::Receber(const QString& texto, quint64 origem)
{
    std::lock_guard trava(mutex_);
    TConexao& conexao = conexoes_[origem];
    conexao.pendente += texto;
    conexao.prazo = std::chrono::steady_clock::now() + kEsperaResto;
    cortar(conexao, origem);
    chegou_.notify_all();
}

void TFilaEsteira::Encerrar(quint64 origem)
{
    std::lock_guard trava(mutex_);
    const auto conexao = conexoes_.find(origem);
    if (conexao == conexoes_.end())
        return;
    tomarParte(conexao->second, origem);
    conexoes_.erase(conexao);
    chegou_.notify_all();
}

TMensagemEsteira TFilaEsteira::Proxima(const TInterrupcao& interromper)
{
    std::unique_lock trava(mutex_);
    while (true) {
        if (!fila_.empty()) {
            TMensagemEsteira mensagem = std::move(fila_.front());
            fila_.pop_front();
            --(mensagem.descartada ? descartadas_ : aceitas_);
            return mensagem;
        }
        if (tomarParteVencida(std::chrono::steady_clock::now()))
            continue;
        if (interromper())
            return {};
        chegou_.wait_for(trava, kPausa);
    }
}

void TFilaEsteira::cortar(TConexao& conexao, quint64 origem)
{
    while (true) {
        const qsizetype fim = terminador(conexao.pendente);
        conexao.comTerminador = conexao.comTerminador || fim >= 0;
        qsizetype tamanho = 0;
        qsizetype consumido = 0;
        if (conexao.comTerminador) {
            tamanho = fim;
            consumido = fim + 1;
        } else {
            // Blanks between messages belong to none.
            while (!conexao.pendente.isEmpty() && conexao.pendente.front().isSpace())
                conexao.pendente.remove(0, 1);
            tamanho = consumido = fimMensagem_(conexao.pendente);
        }
        if (tamanho < 0 || consumido <= 0)
            return;
        const QString mensagem = conexao.pendente.left(tamanho).trimmed();
        conexao.pendente.remove(0, consumido);
        if (!mensagem.isEmpty())
            enfileirar(mensagem, origem);
    }
}

void TFilaEsteira::enfileirar(QString texto, quint64 origem)
{
    if (aceitas_ < kCapacidade) {
        fila_.push_back({std::move(texto), origem});
        ++aceitas_;
        return;
    }
    const bool inicioDoTransbordo = fila_.empty() || !fila_.back().descartada;
    if (descartadas_ < kCapacidade) {
        fila_.push_back({std::move(texto), origem, true});
        ++descartadas_;
    } else {
        for (auto m = fila_.rbegin(); m != fila_.rend(); ++m) {
            if (m->descartada) {
                ++m->descartadasSemTexto;
                break;
            }
        }
    }
    if (inicioDoTransbordo && transbordou_)
        transbordou_();
}

bool TFilaEsteira::tomarParteVencida(std::chrono::steady_clock::time_point agora)
{
    bool tomou = false;
    for (auto& [origem, conexao] : conexoes_) {
        if (!conexao.pendente.isEmpty() && conexao.prazo <= agora)
            tomou = tomarParte(conexao, origem) || tomou;
    }
    return tomou;
}

bool TFilaEsteira::tomarParte(TConexao& conexao, quint64 origem)
{
    const QString parte = conexao.pendente.trimmed();
    conexao.pendente.clear();
    if (parte.isEmpty())
        return false;
    enfileirar(parte, origem);
    return true;
}
