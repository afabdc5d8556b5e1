// A serial library that lacks the port search, for the binding's error text.
#include "portix.h"

extern "C" {
PORTIX_API TPortixHandle EX_CreateCOM(void)
{
    return 1;
}
PORTIX_API int32_t EX_FreeCOM(TPortixHandle* handle)
{
    *handle = 0;
    return 0;
}
}
