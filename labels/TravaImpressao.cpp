#include "TravaImpressao.h"

TFixCriticalSection& TravaImpressao()
{
    static TFixCriticalSection trava;
    return trava;
}
