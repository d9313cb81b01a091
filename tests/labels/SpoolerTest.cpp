// Labels sent through the print queue reach the printer byte for byte, and the printer chosen by
// name stays chosen for the process.
#include "ImpressoraAtual.h"
#include "ImpressorasVirtuais.h"
#include "Spooler.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <vector>

namespace {

// The accented letters take two bytes each in UTF-8, so a conversion to another encoding on the
// way would change the bytes received.
const QString zplComAcento = QStringLiteral("^XA^FO20,20^A0N,30,30^FDLinguiça de lombo ã^FS^XZ\r\n");

// Collects the messages a print reports. The callback from avisar() holds a pointer to this
// object, so the object must outlive each call that uses it.
struct Avisos {
    QStringList mensagens;
    std::function<void(const QString&)> avisar()
    {
        return [this](const QString& m) { mensagens.append(m); };
    }
};

// Ids of the queue's jobs still waiting or printing, as the private server sees them.
std::vector<int> trabalhosAtivos(const QString& fila)
{
    cups_job_t* trabalhos = nullptr;
    // The 0 asks for the jobs of all users, not just those of the user running the test.
    const int total = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, fila.toUtf8().constData(), 0,
                                   CUPS_WHICHJOBS_ACTIVE);
    std::vector<int> ids;
    for (int i = 0; i < total; ++i)
        ids.push_back(trabalhos[i].id);
    // The job array belongs to CUPS and is released here, which is why the ids are copied out
    // first.
    cupsFreeJobs(total, trabalhos);
    return ids;
}

// The exact text expected when the data cannot be handed to the queue, ending in the numeric error
// code. The two carriage returns are part of the message.
QString mensagemTransferencia(qint32 codigo)
{
    return QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!\r\r"
                          "Código Técnico do Erro => ")
        + QString::number(codigo);
}

// Base of the tests here: adds to the virtual printers a temporary folder for the files to be
// printed.
class Spooler : public ImpressorasVirtuais {
protected:
    // A file of the test holding these exact bytes.
    QString arquivoCom(const QByteArray& bytes)
    {
        // The counter gives every file of a test its own name, so a second call does not overwrite
        // the first file.
        const QString caminho = pasta_.filePath(QStringLiteral("etiqueta-%1.prn").arg(++arquivos_));
        // The file is closed when this function returns, so its bytes are on disk before the
        // caller prints it.
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        return caminho;
    }

    QTemporaryDir pasta_;
    int arquivos_ = 0;
};

// A way of writing the printer's name, with a label for the test name.
struct CasoNome {
    const char* caso;
    QString nome;
};

void PrintTo(const CasoNome& c, std::ostream* os)
{
    *os << c.caso;
}

class SpoolerEscolhePorNome : public Spooler, public testing::WithParamInterface<CasoNome> {};

// The Zebra queue is made current first, so a job arriving at the generic printer can only have
// been sent there by its name.
TEST_P(SpoolerEscolhePorNome, SendsExactUtf8ToMatchingPrinterAndMakesItCurrent)
{
    DefinirImpressoraAtual(filaZebra);
    // Jobs already received are counted before printing, and proximoTrabalho is given that count
    // to tell the new job from the earlier ones.
    const std::size_t anteriores = generica().jobs().size();
    const std::size_t anterioresZebra = zebra().jobs().size();

    ImprimirRawSpooler(GetParam().nome, zplComAcento);

    EXPECT_EQ(proximoTrabalho(generica(), anteriores), zplComAcento.toUtf8());
    EXPECT_EQ(NomeImpressoraAtual(), filaGenerica);
    // The printer that was current before must receive nothing.
    EXPECT_EQ(zebra().jobs().size(), anterioresZebra);
}

// Part of the queue's name or part of its description is enough, in any letter case.
INSTANTIATE_TEST_SUITE_P(Nomes, SpoolerEscolhePorNome,
                         testing::Values(CasoNome{"QueueNamePart", QStringLiteral("Generic")},
                                         CasoNome{"LowerCase", QStringLiteral("generic")},
                                         CasoNome{"WindowsDescription", QStringLiteral("Generic / Text Only")},
                                         CasoNome{"DescriptionPartMixedCase", QStringLiteral("tExT oNlY")}),
                         [](const testing::TestParamInfo<CasoNome>& caso) { return caso.param.caso; });

// No printer matches "Argox". The label is not refused: it goes to the current printer, and the
// choice stays as it was.
TEST_F(Spooler, RawWithoutMatchingNameGoesToCurrentPrinterAndKeepsIt)
{
    DefinirImpressoraAtual(filaZebra);
    const std::size_t anteriores = zebra().jobs().size();

    ImprimirRawSpooler(QStringLiteral("Argox"), zplComAcento);

    EXPECT_EQ(proximoTrabalho(zebra(), anteriores), zplComAcento.toUtf8());
    EXPECT_EQ(NomeImpressoraAtual(), filaZebra);
}

TEST_F(Spooler, FileToCurrentPrinterKeepsEveryByte)
{
    DefinirImpressoraAtual(filaGenerica);
    // The literal is split after \xe7 because the following "a" would otherwise be read as another
    // hexadecimal digit. The length is given because the zero byte would end a plain C string. The
    // byte e7 followed by "a" is not valid UTF-8, so passing the file through text would alter it.
    const QByteArray bytes("^XA\r\n^FDPe\xe7" "a\x00\xff^FS\r\n\n^XZ\r\n", 23);
    const std::size_t anteriores = generica().jobs().size();
    Avisos avisos;

    // With an empty printer name the file goes to the current printer; 0 means success.
    EXPECT_EQ(ImprimirArquivoSpooler(arquivoCom(bytes), QString(), avisos.avisar()), 0);

    EXPECT_EQ(proximoTrabalho(generica(), anteriores), bytes);
    EXPECT_TRUE(avisos.mensagens.isEmpty()) << avisos.mensagens.join(QLatin1Char('|')).toStdString();
}

// Unlike ImprimirRawSpooler, which makes the printer it matched current, printing a file to a
// named printer applies to that file only.
TEST_F(Spooler, FileToNamedPrinterLeavesCurrentPrinterAlone)
{
    DefinirImpressoraAtual(filaGenerica);
    const std::size_t anteriores = zebra().jobs().size();
    Avisos avisos;

    EXPECT_EQ(ImprimirArquivoSpooler(arquivoCom("^XA^XZ"), filaZebra, avisos.avisar()), 0);

    EXPECT_EQ(proximoTrabalho(zebra(), anteriores), QByteArray("^XA^XZ"));
    EXPECT_EQ(NomeImpressoraAtual(), filaGenerica);
}

// An unknown name does not fall back to the current printer here: the call returns a nonzero code
// and reports exactly one message.
TEST_F(Spooler, FileToUnknownPrinterTellsPrinterNotFound)
{
    Avisos avisos;

    const qint32 codigo = ImprimirArquivoSpooler(arquivoCom("^XA^XZ"), QStringLiteral("Nao_Instalada"),
                                                 avisos.avisar());

    EXPECT_NE(codigo, 0);
    EXPECT_EQ(avisos.mensagens,
              QStringList{QStringLiteral(
                  "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
                  "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!")});
}

// A path that cannot be read as a file, relative to the test's folder, and the errno value that
// the call must return and show in its message.
struct CasoArquivoIlegivel {
    const char* caso;
    const char* caminhoNaPasta;
    int erro;
};

void PrintTo(const CasoArquivoIlegivel& c, std::ostream* os)
{
    *os << c.caso;
}

class SpoolerArquivoIlegivel : public Spooler, public testing::WithParamInterface<CasoArquivoIlegivel> {};

// The job already created must be dropped, not left waiting in the queue: the marker sent next
// is the only thing printed.
TEST_P(SpoolerArquivoIlegivel, TellsTransferProblemWithErrnoAndPrintsNothing)
{
    DefinirImpressoraAtual(filaZebra);
    const std::size_t anteriores = zebra().jobs().size();
    // Jobs that were active beforehand are noted so they are not taken for leftovers of this test.
    const std::vector<int> ativosAntes = trabalhosAtivos(filaZebra);
    // The server numbers new jobs upwards, so a leftover job would have an id above this one; 0
    // stands for a queue that was empty.
    const int ultimoAntes = ativosAntes.empty() ? 0 : *std::max_element(ativosAntes.begin(), ativosAntes.end());
    Avisos avisos;
    // For the "." case this is the folder itself, which exists but holds no data to read as a
    // file.
    const QString caminho = pasta_.filePath(QString::fromLatin1(GetParam().caminhoNaPasta));

    EXPECT_EQ(ImprimirArquivoSpooler(caminho, QString(), avisos.avisar()), GetParam().erro);
    EXPECT_EQ(avisos.mensagens, QStringList{mensagemTransferencia(GetParam().erro)});
    for (const int id : trabalhosAtivos(filaZebra))
        EXPECT_LE(id, ultimoAntes) << "job " << id << " left in the queue";

    // The count taken before the failed print is used again below, so the marker has to be the
    // first job to arrive since then.
    ASSERT_EQ(ImprimirArquivoSpooler(arquivoCom("MARCADOR"), QString(), avisos.avisar()), 0);
    EXPECT_EQ(proximoTrabalho(zebra(), anteriores), QByteArray("MARCADOR"));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, SpoolerArquivoIlegivel,
                         testing::Values(CasoArquivoIlegivel{"Missing", "nao-existe.prn", ENOENT},
                                         CasoArquivoIlegivel{"Directory", ".", EISDIR}),
                         [](const testing::TestParamInfo<CasoArquivoIlegivel>& caso) { return caso.param.caso; });

} // namespace
