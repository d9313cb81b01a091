#pragma once
// Finding a scale whose serial port has moved: probe the configured port, then COM1 to COM20,
// and store the first one that answers in the scale item. Names go through the port resolver
// like every open.
#include "TParametrizacaoPeriferico.h"

#include <QString>

class TPortaSerial;

// Reopens the port on the given name and waits about 124 ms (31 reads of up to 1024 characters,
// 4 ms apart) for text; returns the first text read, or empty text when nothing came or the port
// could not be opened. The port stays open on that name. Its signals are held while probing, so
// an attached packet splitter does not take the text.
QString SondarPortaSerial(TPortaSerial& porta, const QString& nome);

// Only when detectar_porta_serial is 1. When no port answers: one warning, nothing stored. When
// a port other than the configured one answers and differs from PortaComunicacao, it is stored
// with GravarPortaSerialDetectada. The record is not changed; the port stays open where the
// scale answered. Database errors of the storing reach the caller.
void DetectarPortaBalanca(const TParametrizacaoPeriferico& parametro, TPortaSerial& porta);

// Stores the port as the scale item's (id_parametro_balanca_item) through the database
// procedure; a blank name stores nothing.
void GravarPortaSerialDetectada(const TParametrizacaoPeriferico& parametro, const QString& porta);
