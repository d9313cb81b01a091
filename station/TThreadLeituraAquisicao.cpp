// Acquisition of one box: a message from the line's link, made into the reading string (from the
// station's own barcode reader with the scale's weight, or from a conveyor's controller); and
// the set-up of the reader and scale while the reading thread is built.
#include "TThreadLeitura.h"

#include "Advertencia.h"
#include "CarregarParametrizacaoPeriferico.h"
#include "DeteccaoPortaBalanca.h"
#include "NumberFormat.h"
#include "PesoLegivel.h"
#include "RotinasAuxiliares.h"
#include "RotinasBalanca.h"
#include "SituacaoImpressora.h"
#include "TClienteSocket.h"
#include "TF_ProducaoAutomatizada.h"
#include "TFaixaDispositivos.h"
#include "TLinkLeitor.h"
#include "TPortaSerial.h"
#include "TReconexaoDispositivo.h"
#include "TSeparadorPacotes.h"
#include "TextosErro.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>

namespace {
// Polling pause of the waits: short enough that a stop request or new text is seen at once.
constexpr unsigned long kPausaMs = 5;

// A serial device of the station on the window's strip, named by its port as it is now.
TVigiaDispositivo vigiaPorta(const QString& dispositivo, QPointer<TPortaSerial> porta,
                             const TRetornosPerifericos& retornos, TFontePeriferico fonte)
{
    // The strip calls this later and repeatedly, so the port is held by QPointer and a deleted one
    // gives an empty name instead of a dangling read. The returned strings are captured by
    // reference and must outlive the watcher.
    return [=, &retornos] {
        return TEstadoDispositivo{dispositivo + u' ' + (porta ? porta->porta() : QString()), SituacaoPorta(porta), {},
                                  retornos.LerRecebido(fonte).momentoMs};
    };
}

// Code 0 stands for "no delimiter" and becomes an empty string rather than a NUL character; code
// 13 becomes a one-character string holding a carriage return.
QString caracter(int codigo)
{
    return codigo == 0 ? QString() : QString(QChar(codigo));
}
} // namespace

// Returns false when the station has no scale configured. The two conveyors handled here return
// early, so the reader, scale and packet objects below are not created for them, and later code
// has to test those pointers for null.
bool TThreadLeitura::VerificarPerifericos()
{
    const TLinhaEstacao& linha = linhaJanela_;
    Q_LinhaProducao->Close();
    Q_LinhaProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(linha.id);
    Q_LinhaProducao->Open();
    if (linha.id == 0 && janela_.QtdLinhasAplipack() > 0)
        vEsteira = QStringLiteral("Aplipack");
    if (vEsteira == QStringLiteral("Aplipack") || vEsteira == QStringLiteral("Torfresma")) {
        ConfigurarEsteira();
        return true;
    }

    link_ = std::make_unique<TLinkLeitor>(janela_.vRetornos);
    ComPortLeitor = new TPortaSerial;
    DataPacketLeitor = new TSeparadorPacotes;
    // The window is the connection's context object, so the lambda runs in the window's thread
    // whichever thread emits the packet, and the connection ends with the window.
    QObject::connect(DataPacketLeitor, &TSeparadorPacotes::pacote, &janela_,
                     [j = &janela_](const QString& texto) { j->DataPacketLeitorPacket(texto); });

    const QString& estacao = nomeEstacao_;
    Q_Balanca->Close();
    Q_Balanca->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(linha.codigoEmpresa);
    Q_Balanca->ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    Q_Balanca->Open();
    // Q_Balanca stays open after this check: the parameter id and INDICE are read from its current
    // row further down.
    if (Q_Balanca->IsEmpty()) {
        ExibirAdvertencia(QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return false;
    }
    DataPacketBalanca = new TSeparadorPacotes;
    QObject::connect(DataPacketBalanca, &TSeparadorPacotes::pacote, &janela_,
                     [j = &janela_](const QString& texto) { j->DataPacketBalancaPacket(texto); });
    ssClientBalanca = new TClienteSocket;
    QObject::connect(ssClientBalanca, &QTcpSocket::readyRead, &janela_,
                     [j = &janela_, c = ssClientBalanca] { j->ssClientBalancaRead(*c); });
    // Socket errors are reported by VerificarConexaoSocket; nothing is raised here.

    parametroPeriferico = CarregarParametrizacaoPeriferico(
        static_cast<std::int32_t>(linha.codigoEmpresa), estacao,
        Q_Balanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger());
    // Must come before SetarConfiguracaoBalanca, which picks the serial port out of this list by
    // position.
    CriaListaBalanca();
    SetarConfiguracaoLeitor();
    if (parametroPeriferico.TipoRotinaBalanca == QStringLiteral("G"))
        SetarConfiguracaoBalancaGenerica();
    // Until PesarCaixa raises this flag, LeituraGenerica discards any scale string it is given.
    pesagemAtiva = false;
    SetarConfiguracaoBalanca();
    return true;
}

void TThreadLeitura::CriaListaBalanca()
{
    // A second pass would append the same devices again, leaving duplicates behind the positions
    // that INDICE refers to.
    if (listaCriada_)
        return;
    listaCriada_ = true;
    const TLinhaEstacao& linha = linhaJanela_;
    const QString& estacao = nomeEstacao_;
    Q_ListaBalanca->Close();
    Q_ListaBalanca->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(static_cast<qint32>(linha.codigoEmpresa));
    Q_ListaBalanca->ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    Q_ListaBalanca->Open();
    while (!Q_ListaBalanca->Eof()) {
        const TParametrizacaoPeriferico item = CarregarParametrizacaoPeriferico(
            static_cast<std::int32_t>(linha.codigoEmpresa), estacao,
            Q_ListaBalanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger());
        // Serial and network scales share one list in query order: rows of type S, I, S give a
        // port at 0, a socket at 1 and a port at 2. A row of another type adds no entry, so
        // positions count devices, not rows.
        if (item.balancaComunicacao == QStringLiteral("S"))
            FListaDeBalanca.append(new TPortaSerial);
        else if (item.balancaComunicacao == QStringLiteral("I"))
            FListaDeBalanca.append(new TClienteSocket);
        Q_ListaBalanca->Next();
    }
    Q_ListaBalanca->Close();
}

void TThreadLeitura::SetarConfiguracaoLeitor()
{
    AbrirPortaLeitor(ComPortLeitor, *DataPacketLeitor, parametroPeriferico);
    VigiarPorta(ComPortLeitor, QStringLiteral("Leitor"));
}

// May be called again for the same port, as happens when the scale is configured anew: a
// reconnection object already found among the port's children ends the call, so one loss does not
// start two reconnections.
void TThreadLeitura::VigiarPorta(TPortaSerial* porta, const QString& dispositivo)
{
    if (!porta || porta->findChild<TReconexaoDispositivo*>())
        return;
    // The label takes the port name at this moment, so the port must already have its name when
    // this is called; the strip's watcher, by contrast, reads the name at each query.
    auto* reconexao = new TReconexaoDispositivo(
        QStringLiteral("%1 %2").arg(dispositivo, porta->porta()), [porta] { return porta->open(QIODevice::ReadWrite); },
        [this](const QString& linha) { RelatarDispositivo(linha); }, porta);
    QObject::connect(porta, &TPortaSerial::perdida, reconexao, &TReconexaoDispositivo::Perdido);
    reconexoes_.append(reconexao);
}

void TThreadLeitura::RelatarDispositivo(const QString& linha)
{
    qWarning().noquote() << linha;
    Monitorar(linha);
}

// Builds the list of devices shown on the strip. A link with its own watcher replaces both scale
// and reader; without one, the scale is chosen by its communication type and the reader is added
// if it exists. The printer is added in either case when it has a port.
void TThreadLeitura::VigiarDispositivos()
{
    const TRetornosPerifericos& retornos = janela_.vRetornos;
    std::vector<TVigiaDispositivo> vigias;
    if (const TVigiaDispositivo esteira = link_ ? link_->Vigia() : TVigiaDispositivo()) {
        vigias.push_back(esteira);
    } else {
        if (parametroPeriferico.balancaComunicacao == QStringLiteral("I"))
            vigias.push_back([socket = ssClientBalanca, &retornos] {
                return TEstadoDispositivo{QStringLiteral("Balança de rede"), SituacaoSocket(socket), {},
                                          retornos.LerRecebido(TFontePeriferico::ssClientBalanca).momentoMs};
            });
        else if (ComPortBalanca)
            vigias.push_back(vigiaPorta(QStringLiteral("Balança"), ComPortBalanca, retornos, TFontePeriferico::ComPortBalanca));
        if (ComPortLeitor)
            vigias.push_back(vigiaPorta(QStringLiteral("Leitor"), ComPortLeitor, retornos, TFontePeriferico::ComPortLeitor));
    }
    // The port name is copied into the watcher, so a printer port changed later shows up after
    // this method runs again.
    if (const QString impressora = janela_.PortaImpressora(); !impressora.isEmpty())
        vigias.push_back([impressora] { return SituacaoImpressora::Estado(impressora); });
    janela_.pnDispositivos->Vigiar(std::move(vigias));
}

// Copies the frame layout from the parameters into objBalanca, which PesarCaixa and
// LeituraGenerica use to cut and parse the scale's text. The numeric settings are narrowed to 16
// bits, so they must stay within 32767.
void TThreadLeitura::SetarConfiguracaoBalancaGenerica()
{
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    objBalanca.FPosicaoCaracterEstabilizacao = static_cast<std::int16_t>(p.PosicoesInicioEstab);
    objBalanca.FCaracterPesoEstavel = p.CaracterEstab;
    objBalanca.FPosicaoInicioPeso = static_cast<std::int16_t>(p.PosicoesInicioPeso);
    objBalanca.FTamanhoPeso = static_cast<std::int16_t>(p.TamanhoString);
    objBalanca.FCasasDecimaisPeso = static_cast<std::int16_t>(p.NumeroDecimais);
    objBalanca.FUtilizaEstabilizacaoBalanca = static_cast<std::int16_t>(p.UtilizaEstabilizacaoBalanca);
    objBalanca.FQuantidadeVerificacoesPeso = static_cast<std::int16_t>(p.QuantidadeVerificacaoPeso);
    // Exactly 1 turns the protocol on; any other number leaves it off.
    objBalanca.FUtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
    objBalanca.FTamanhoBuffer = static_cast<std::int16_t>(p.TamanhoBuffer);
    objBalanca.FCaracterInicioString = p.CaracterInicio;
}

// Makes one kind of scale connection current and closes the other. For a serial scale the port
// comes from the list and is reopened with the current parameters; a network scale is opened when
// its socket is not already active.
void TThreadLeitura::SetarConfiguracaoBalanca()
{
    if (parametroPeriferico.balancaComunicacao == QStringLiteral("S")) {
        FecharDispositivo(ssClientBalanca);
        const int indice = Q_Balanca->FieldByName(QStringLiteral("INDICE")).AsInteger();
        // Yields null both for a position outside the list and for an entry that is a socket. With
        // two entries, INDICE 2 is out of range and leads to the warning below.
        ComPortBalanca = indice >= 0 && indice < FListaDeBalanca.size()
            ? qobject_cast<TPortaSerial*>(FListaDeBalanca.at(indice).data())
            : nullptr;
        if (!ComPortBalanca) {
            ExibirAdvertencia(QStringLiteral("ATENÇÃO! Terminal sem porta serial configurada. Por favor verifique."));
            return;
        }
        // The delimiters and the port are attached before opening, so the first bytes to arrive
        // are already split into packets.
        DataPacketBalanca->setInicio(caracter(parametroPeriferico.CaracterInicio));
        DataPacketBalanca->setFim(caracter(parametroPeriferico.CaracterFim));
        DataPacketBalanca->anexar(ComPortBalanca);
        if (ComPortBalanca->isOpen())
            ComPortBalanca->close();
        AbrirPortaBalanca(ComPortBalanca, parametroPeriferico);
        // The id comes from the current Q_Balanca row and is set before the detection, which
        // receives the whole parameter record.
        parametroPeriferico.id_parametro_balanca_item =
            Q_Balanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsFloat();
        DetectarPortaBalanca(parametroPeriferico, *ComPortBalanca);
        VigiarPorta(ComPortBalanca, QStringLiteral("Balança"));
    } else if (parametroPeriferico.balancaComunicacao == QStringLiteral("I") && !ssClientBalanca->ativo()) {
        if (ComPortBalanca)
            FecharDispositivo(ComPortBalanca);
        AbrirPortaBalanca(ssClientBalanca, parametroPeriferico);
        VerificarConexaoSocket(*ssClientBalanca);
        // Same guard as in VigiarPorta: the socket gets one reconnection object however often the
        // scale is configured.
        if (!ssClientBalanca->findChild<TReconexaoDispositivo*>())
            reconexoes_.append(VigiarSocket(*ssClientBalanca, QStringLiteral("Balança de rede"),
                                            [this](const QString& linha) { RelatarDispositivo(linha); }));
    }
}

QString TThreadLeitura::ObterLeitura()
{
    // The reading string is kept in FRetorno as it grows, so that an unexpected error on the way
    // still records what was read.
    FRetorno.clear();
    // An empty vERRO is the sign of success that the interpreting steps test before going on, so
    // the last box's error must be gone before this one starts.
    vERRO.clear();
    // A restart ends the wait for a box; once one is in hand, only a stop ends its weighing.
    const TMensagemLink mensagem =
        link_->ProximaMensagem([this] { return isInterruptionRequested() || encerrarAposCaixa_; });
    FRetorno = mensagem.texto;
    if (!mensagem.codigoErro.isEmpty())
        vERRO = TextosErro::Mensagem(mensagem.codigoErro)
            + (mensagem.detalheErro.isEmpty() ? QString() : QStringLiteral(": ") + mensagem.detalheErro);
    else if (!FRetorno.isEmpty() && vEsteira == QStringLiteral("Aplipack"))
        InterpretarMensagemAplipack();
    // A conveyor's reading string comes whole (Torfresma, Asuan); the reader's code gets the weight.
    if (!EsteiraAutomatizada()) {
        // An interrupted wait brings no text and skips the weighing, but the port buffers are
        // still emptied below.
        if (!FRetorno.isEmpty())
            InterpretarCodigoLeitor();
        LimparBuffersPortas();
    }
    return FRetorno;
}

bool TThreadLeitura::EsteiraAutomatizada() const
{
    return vEsteira == QStringLiteral("Aplipack") || vEsteira == QStringLiteral("Torfresma")
        || vEsteira == QStringLiteral("Asuan");
}

// Checks the code, looks up its pre-label and appends the weight to FRetorno. The lookup must
// precede the weighing because it loads vLimite, the weighing's deadline.
void TThreadLeitura::InterpretarCodigoLeitor()
{
    const QString texto = FRetorno;
    if (texto.size() != 25) {
        // A code of the wrong length is replaced by 29 zeros and "g", a 30-character placeholder;
        // the text actually read survives in the error message.
        FRetorno = QString(29, u'0') + u'g';
        vERRO = TextosErro::ERROR_0019 + QStringLiteral(": ") + texto;
        return;
    }
    // Ten characters from zero-based position 9, that is positions 9 to 18 of the 25; ten zeros
    // mean the label carries no id.
    const QString id = texto.mid(9, 10);
    if (id.isEmpty() || id == QStringLiteral("0000000000"))
        vERRO = TextosErro::ERROR_0001;
    if (vERRO.isEmpty())
        LerPreEtiquetaLida(id);
    if (vERRO.isEmpty())
        FRetorno += PesarCaixa();
}

void TThreadLeitura::LerPreEtiquetaLida(const QString& id)
{
    // An id that is no number belongs to no box: a misprinted or misread label.
    const std::optional<qlonglong> numero = NumeroDoTexto(id);
    if (!numero) {
        vERRO = TextosErro::ERROR_0004;
        return;
    }
    Q_PreEtiquetaLida->Close();
    Q_PreEtiquetaLida->ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(static_cast<double>(*numero));
    Q_PreEtiquetaLida->Open();
    if (Q_PreEtiquetaLida->IsEmpty()) {
        vERRO = TextosErro::ERROR_0004;
    } else {
        vLinhaProducao = Q_PreEtiquetaLida->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger();
        // From here Q_LinhaProducao holds the line of the box's own label, which may differ from
        // the line the window was opened with.
        Q_LinhaProducao->Close();
        Q_LinhaProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
        Q_LinhaProducao->Open();
        if (Q_LinhaProducao->IsEmpty()) {
            vERRO = TextosErro::ERROR_0014;
        } else {
            // In milliseconds, as PesarCaixa compares it with the elapsed time. When the lookup
            // fails, the previous limit stays.
            vLimite = static_cast<qint64>(Q_LinhaProducao->FieldByName(QStringLiteral("TIMEOUT_PESAGEM")).AsFloat());
            vImprimiEtiquetaErro = Q_LinhaProducao->FieldByName(QStringLiteral("IMPRIME_ETIQUETA_ERRO")).AsInteger();
        }
    }
    Q_PreEtiquetaLida->Close();
}

// Returns the weight suffix for the reading string, or an empty string with vERRO set when no
// weight was read by the deadline or stop.
QString TThreadLeitura::PesarCaixa()
{
    pesagemAtiva = true;
    Sincronizar();
    // Only strings received during this weighing count, each once, and only when their own weight
    // reads: a string that does not convert makes the parser repeat its previous weight, which
    // may be the last box's. The weight is the last one read before the deadline.
    const bool rede = parametroPeriferico.balancaComunicacao == QStringLiteral("I");
    const TFontePeriferico fonte = rede ? TFontePeriferico::ssClientBalanca : TFontePeriferico::ComPortBalanca;
    // Marks where this weighing starts: if the last text received is number 41, it is ignored and
    // number 42 is the first to count.
    quint64 visto = janela_.vRetornos.LerRecebido(fonte).numero;
    // A partial frame left by the last weighing would be completed with this one's bytes.
    objBalanca.FStringSerial.clear();
    // Unset means that no string gave a weight, which a plain zero could not tell apart from a
    // reading.
    std::optional<double> peso;
    auto pesar = [&](const QString& string) {
        if (string.isEmpty())
            return;
        const QString texto = LeituraGenerica(string);
        if (!texto.isEmpty())
            peso = Peso_Gravar;
    };
    QElapsedTimer decorrido;
    decorrido.start();
    // A good weight does not end the loop; it runs until vLimite so that a later reading can
    // replace it. The limit is tested after the read, so even a limit of 0 gets one pass.
    for (;;) {
        const TTextoRecebido recebido = janela_.vRetornos.LerRecebido(fonte);
        if (recebido.numero != visto) {
            visto = recebido.numero;
            if (rede) {
                objBalanca.FUltimaLeituraBalanca = QDateTime::currentDateTime();
                // Every frame the text completes, in the order received.
                QString frame;
                objBalanca.geraStringLeitura(recebido.texto, frame);
                while (!frame.isEmpty()) {
                    pesar(frame);
                    // The loop ends on an empty frame; without this, a call that leaves the
                    // variable untouched would weigh the same frame again without end.
                    frame.clear();
                    objBalanca.geraStringLeitura({}, frame);
                }
            } else {
                pesar(recebido.texto.trimmed());
            }
        }
        // A stop request ends the weighing at once instead of holding the operator's stop.
        if (decorrido.elapsed() >= vLimite || isInterruptionRequested())
            break;
        QThread::msleep(kPausaMs);
    }
    QString sufixo;
    if (!peso) {
        vERRO = TextosErro::ERROR_0002;
    } else {
        // LeituraGenerica resets Peso_Gravar to 0 for a string it cannot read, so the last good
        // weight is put back here. A weight of 12.5 gives the suffix "12500g".
        Peso_Gravar = *peso;
        sufixo = floatToStr(Peso_Gravar * 1000.0) + u'g';
    }
    pesagemAtiva = false;
    return sufixo;
}

// Parses one scale string into Peso_Gravar. PesarCaixa uses the returned text just as a sign of
// success: empty means no usable weight, and the weighing goes on with the next string.
QString TThreadLeitura::LeituraGenerica(const QString& s)
{
    if (!pesagemAtiva)
        return {};
    try {
        Peso_Gravar = 0;
        // This pause counts against the weighing's deadline, which is not tested meanwhile: with a
        // limit of 2000 ms and a wait of 300 ms, a string taken at 1900 ms ends the weighing at
        // about 2200 ms.
        if (parametroPeriferico.TempoEspera > 0)
            QThread::msleep(static_cast<unsigned long>(parametroPeriferico.TempoEspera));
        objBalanca.processarString(s);
        if (!objBalanca.FPesoLido || !PesoLegivel(objBalanca.FPeso))
            return {};
        Peso_Gravar = static_cast<double>(objBalanca.FPeso);
        return floatToStr(Peso_Gravar);
    } catch (const std::exception& e) {
        const QString mensagem = QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what());
        // Blocks the reading thread until the window has run the call. Calling this method from
        // the window's own thread would therefore deadlock on an error.
        QMetaObject::invokeMethod(&janela_, [j = &janela_, mensagem] { j->ExibirErroPesagem(mensagem); },
                                  Qt::BlockingQueuedConnection);
        return {};
    }
}

void TThreadLeitura::LimparBuffersPortas()
{
    // What has arrived is read and dropped rather than flushed from the driver: a flush between
    // the port's read notification and its read makes the read fail, and the port would stop
    // reading for good.
    for (TPortaSerial* porta : {ComPortLeitor.data(), ComPortBalanca.data()}) {
        if (!porta)
            continue;
        // Queued to the thread the port lives in, so the data is dropped some time after this
        // method returns. With the port as context, a call still pending when the port is deleted
        // is discarded.
        QMetaObject::invokeMethod(porta, [porta] {
            if (porta->isOpen())
                porta->readAll();
        }, Qt::QueuedConnection);
    }
}
