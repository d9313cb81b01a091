#pragma once
// Opening, testing and closing the station's devices: serial ports (TPortaSerial), the network
// scale client (TClienteSocket) and the conveyor links (any TCP socket or server). Set-up
// problems are shown as warnings (ExibirAdvertencia), never thrown: callers decide from the
// results. Run on the window's thread; FecharDispositivo may be called from any thread.
#include "TParametrizacaoPeriferico.h"

#include <QString>

class QObject;
class TClienteSocket;
class TSeparadorPacotes;

// The saved serial settings: PastaTemporaria() + "PORT.INI".
QString ArquivoConfiguracaoPorta();

// True when the port's device exists and nobody holds it: it is opened exclusively, read and
// write, and closed at once.
bool PortaSerialExiste(const QString& porta);

// A serial port: the scale's settings when Parametrizado, else those saved in PORT.INI; true
// once PortaComunicacao is open with both buffers cleared. An empty PortaComunicacao opens
// nothing and warns nothing. A network client: starts connecting to balancaIP:balancaIpPorta
// and gives false (VerificarConexaoSocket tells the outcome). Anything else: warning.
bool AbrirPortaBalanca(QObject* dispositivo, const TParametrizacaoPeriferico& parametro);

// Opens the reader's port with the reader's settings (or, unless Parametrizado, the saved ones,
// whose port then becomes PortaComunicacaoLeitor) and attaches the splitter to it with the
// reader's start and stop strings.
bool AbrirPortaLeitor(QObject* dispositivo, TSeparadorPacotes& separador,
                      TParametrizacaoPeriferico& parametro);

// An open serial port saves its settings to PORT.INI (a failure to save is ignored), clears
// its buffers and closes; a connected socket disconnects; a listening server stops listening
// and disconnects the connections it still owns. Anything else is left alone. From another
// thread the device is closed on its own thread and the caller waits.
void FecharDispositivo(QObject* dispositivo);

// Lets the connection settle (two pauses of 300 ms, pending events run after each) and tells
// whether it is connected; when not, warns naming host:port.
bool VerificarConexaoSocket(TClienteSocket& cliente);
