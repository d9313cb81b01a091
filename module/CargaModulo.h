#pragma once
// The module's singletons and their lifetime: InicializarModulo is the load-time set-up, run
// once when the library is loaded, and FinalizarModulo is LibExit.
#include <QPointer>

class TDataModule_Library;
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_ProducaoAutomatizada;

// The lookup service of the module for any caller: one window of each kind, shown again for every
// lookup.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
// The station window last opened; cleared when the window frees itself.
extern QPointer<TF_ProducaoAutomatizada> F_ProducaoAutomatizada;

// Makes the window toolkit ready: the host's widget application, or one of the module's own
// when the host has none; then creates the four search windows, the error dialog and the data
// module (whose connection
// logs in by itself with empty settings, which only matters while no host session is attached)
// and fixes the process short date format to "dd/mm/yyyy". A singleton that exists already is
// kept. Throws when the host runs a console application, where no window can be made, or when a
// singleton cannot be created.
void InicializarModulo();

// Throws EDatabaseError when the load-time set-up did not complete.
void ExigirModuloInicializado();

// Releases what the module holds: takes the error dialog's Translate off unhandled exceptions,
// frees station windows still open (they use the data module), then the four search windows, the
// error dialog and the data module, clearing each global before freeing its object, and finally the module's own
// widget application when it made one. Returns 0.
int FinalizarModulo();
