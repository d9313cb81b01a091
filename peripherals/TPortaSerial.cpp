#include "TPortaSerial.h"

#include "ResolvedorPortaSerial.h"

#include <QSettings>
#include <QtDebug>

#include <array>
#include <optional>
#include <utility>

namespace {

const QString secao = QStringLiteral("PortaSerial");

const std::array<std::pair<QSerialPort::StopBits, const char*>, 3> nomesParada{{
    {QSerialPort::OneStop, "1"},
    {QSerialPort::OneAndHalfStop, "1.5"},
    {QSerialPort::TwoStop, "2"},
}};
const std::array<std::pair<QSerialPort::Parity, const char*>, 5> nomesParidade{{
    {QSerialPort::NoParity, "None"},
    {QSerialPort::OddParity, "Odd"},
    {QSerialPort::EvenParity, "Even"},
    {QSerialPort::MarkParity, "Mark"},
    {QSerialPort::SpaceParity, "Space"},
}};
const std::array<std::pair<QSerialPort::FlowControl, const char*>, 3> nomesFluxo{{
    {QSerialPort::NoFlowControl, "None"},
    {QSerialPort::HardwareControl, "Hardware"},
    {QSerialPort::SoftwareControl, "Software"},
}};

template <typename Tabela, typename Enum>
QString nomeDe(const Tabela& tabela, Enum valor)
{
    for (const auto& [v, nome] : tabela)
        if (v == valor)
            return QString::fromLatin1(nome);
    return {};
}

template <typename Tabela>
auto valorDe(const Tabela& tabela, const QString& nome) -> std::optional<decltype(tabela[0].first)>
{
    for (const auto& [v, n] : tabela)
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

void avisarValorInvalido(const QString& arquivo, const QString& chave, const QString& valor)
{
    qWarning().noquote() << arquivo << ": valor inválido para" << chave << ":" << valor;
}

std::optional<int> inteiroPositivo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor <= 0)
        return std::nullopt;
    return valor;
}

} // namespace

TPortaSerial::TPortaSerial(QObject* parent)
    : QSerialPort(parent)
    , porta_(QStringLiteral("COM1"))
{
    setBaudRate(Baud9600);
    setDataBits(Data8);
    setStopBits(OneStop);
    setParity(NoParity);
    setFlowControl(NoFlowControl);
    // A device that goes away mid-reading keeps the port's notifier firing read errors without
    // end; closing the port stops that. The station then simply receives nothing.
    connect(this, &QSerialPort::errorOccurred, this, [this](SerialPortError erro) {
        if ((erro == ResourceError || erro == ReadError) && isOpen()) {
            qWarning().noquote() << "Porta" << porta_ << "fechada após erro de leitura:" << errorString();
            close();
            emit perdida();
        }
    });
}

QString TPortaSerial::porta() const
{
    return porta_;
}

void TPortaSerial::setPorta(const QString& porta)
{
    porta_ = porta;
}

bool TPortaSerial::open(OpenMode mode)
{
    setPortName(ResolverPortaSerial(porta_));
    return QSerialPort::open(mode);
}

bool TPortaSerial::gravarConfiguracao(const QString& arquivo) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(secao);
    ini.setValue(QStringLiteral("Port"), porta_);
    ini.setValue(QStringLiteral("BaudRate"), QString::number(baudRate()));
    ini.setValue(QStringLiteral("StopBits"), nomeDe(nomesParada, stopBits()));
    ini.setValue(QStringLiteral("DataBits"), QString::number(dataBits()));
    ini.setValue(QStringLiteral("Parity"), nomeDe(nomesParidade, parity()));
    ini.setValue(QStringLiteral("FlowControl"), nomeDe(nomesFluxo, flowControl()));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

void TPortaSerial::carregarConfiguracao(const QString& arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(secao);
    // Each key: its value when present and valid; a present but invalid value is logged.
    auto ler = [&](const char* chave, auto converter, auto aplicar) {
        const QString nome = QString::fromLatin1(chave);
        if (!ini.contains(nome))
            return;
        const QString texto = ini.value(nome).toString();
        if (auto valor = converter(texto))
            aplicar(*valor);
        else
            avisarValorInvalido(arquivo, nome, texto);
    };
    ler("Port",
        [](const QString& t) { return t.trimmed().isEmpty() ? std::nullopt : std::optional(t.trimmed()); },
        [this](const QString& p) { porta_ = p; });
    ler("BaudRate", inteiroPositivo, [this](int v) { setBaudRate(v); });
    ler("StopBits", [](const QString& t) { return valorDe(nomesParada, t.trimmed()); },
        [this](StopBits v) { setStopBits(v); });
    ler("DataBits",
        [](const QString& t) -> std::optional<DataBits> {
            const auto v = inteiroPositivo(t);
            if (v && *v >= Data5 && *v <= Data8)
                return static_cast<DataBits>(*v);
            return std::nullopt;
        },
        [this](DataBits v) { setDataBits(v); });
    ler("Parity", [](const QString& t) { return valorDe(nomesParidade, t.trimmed()); },
        [this](Parity v) { setParity(v); });
    ler("FlowControl", [](const QString& t) { return valorDe(nomesFluxo, t.trimmed()); },
        [this](FlowControl v) { setFlowControl(v); });
}
