#pragma once
// The answer of a ZPL printer to a host status request (~HS): three strings, each STX ... ETX CR LF.
//   1: aaa,b,c,dddd,eee,f,g,h,iii,j,k,l  (b paper out, c pause)
//   2: mmm,n,o,p,q,r,s,t,uuuuuuuu,v,www  (o head up)
//   3: xxxx,y
// The other fields hold fixed values of a plain ready printer.
#include <string>
#include <string_view>

namespace devices {

struct PrinterFlags {
    bool paperOut = false;
    bool paused = false;
    bool headOpen = false;
};

inline constexpr std::string_view hostStatusRequest = "~HS";

std::string hostStatus(const PrinterFlags& flags);

} // namespace devices
