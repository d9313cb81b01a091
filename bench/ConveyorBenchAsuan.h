#pragma once
// The Asuan line's run of the conveyor benchmark: builds its own application; the exit code.
int medirLinhaAsuan(int argc, char** argv);
