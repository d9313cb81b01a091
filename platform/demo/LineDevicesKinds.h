#pragma once
// One kind of LineDevices per way boxes reach a line, each in its own file.
#include "LineDevices.h"

std::unique_ptr<LineDevices> makeSerialLineDevices(const DemoLine& line, oracle::Session& session);
std::unique_ptr<LineDevices> makeAplipackLineDevices(const DemoLine& line, oracle::Session& session);
std::unique_ptr<LineDevices> makeTorfresmaLineDevices(const DemoLine& line, oracle::Session& session);
std::unique_ptr<LineDevices> makeAsuanLineDevices(const DemoLine& line, oracle::Session& session);
