#pragma once
// The surroundings of a port test, put back afterwards: a temporary folder of its own as the
// system's (TMPDIR), so PORT.INI lands there, and a port mapping in which COM1 to COM20 lead
// to devices that do not exist unless the test plugs one in, so no real port on the machine
// takes part.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>

class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, std::optional<QByteArray> valor)
        : nome_(nome)
        , anterior_(qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt)
    {
        definir(std::move(valor));
    }
    ~VariavelAmbiente() { definir(anterior_); }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

    void definir(const std::optional<QByteArray>& valor)
    {
        if (valor)
            qputenv(nome_, *valor);
        else
            qunsetenv(nome_);
    }

private:
    const char* nome_;
    std::optional<QByteArray> anterior_;
};

class AmbientePortas {
public:
    AmbientePortas()
        : tmpdir_("TMPDIR", pasta_.path().toLocal8Bit())
    {
        atualizar();
    }

    QString pasta() const { return pasta_.path(); }
    QString arquivoPortIni() const { return pasta_.path() + QStringLiteral("/MORVELTA/PORT.INI"); }

    // Plugs the device in under the name ("COM3" or any other).
    void conectar(const QString& nome, const QString& dispositivo)
    {
        mapa_[nome] = dispositivo;
        atualizar();
    }

private:
    void atualizar()
    {
        QStringList entradas;
        for (int n = 1; n <= 20; ++n) {
            const QString nome = QStringLiteral("COM%1").arg(n);
            if (!mapa_.contains(nome))
                entradas << nome + u'=' + pasta_.path() + QStringLiteral("/sem-dispositivo-") + nome;
        }
        for (auto it = mapa_.cbegin(); it != mapa_.cend(); ++it)
            entradas << it.key() + u'=' + it.value();
        portas_.definir(entradas.join(u';').toLocal8Bit());
    }

    QTemporaryDir pasta_;
    VariavelAmbiente tmpdir_;
    VariavelAmbiente portas_{"PA_SERIAL_PORTS", std::nullopt};
    VariavelAmbiente arquivoPortas_{"PA_SERIAL_PORTS_FILE", std::nullopt};
    QMap<QString, QString> mapa_;
};
