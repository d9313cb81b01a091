#pragma once
// What Ex_F_ProducaoAutomatizada does: creates the station window (F_ProducaoAutomatizada) and
// either shows it and returns at once (the window frees itself when closed), or, modal, first
// compares the database server's clock with the local one: more than 3 hours apart (0.125 day,
// strictly) gives the warning "Data/hora do servidor é muito diferente do computador local." and
// no window; otherwise the window is shown modally and the call returns when it closes. The modal
// window is freed before returning, also when the clock cannot be read (that failure propagates).
void AbrirProducaoAutomatizada(bool modal);
