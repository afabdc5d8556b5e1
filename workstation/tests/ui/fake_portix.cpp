/*
 * Backs FakePortix with file-level state: createCom hands out handles 1, 2, 3… from a counter, and
 * freeCom counts frees and zeroes the handle. searchPorts copies the scripted port list into the
 * caller's buffer; reset restores "COM1;COM3;" and both counts between tests.
 */
#include "fake_portix.h"

namespace workstation::testing {

namespace {

QByteArray ports = "COM1;COM3;";
int created = 0;
int freed = 0;

TPortixHandle createCom()
{
    return TPortixHandle(++created);
}

int32_t freeCom(TPortixHandle* handle)
{
    ++freed;
    *handle = 0;
    return 0;
}

int32_t searchPorts(TPortixHandle, uint8_t, uintptr_t, char** list)
{
    // The caller's buffer must hold the whole list and its terminator; its size is not checked.
    qstrcpy(*list, ports.constData());
    return 0;
}

}  // namespace

void FakePortix::reset()
{
    ports = "COM1;COM3;";
    created = freed = 0;
}

const PortixFunctions& FakePortix::functions()
{
    static const PortixFunctions f{createCom, freeCom, searchPorts};
    return f;
}

void FakePortix::setPorts(const QByteArray& list)
{
    ports = list;
}

int FakePortix::liveObjects()
{
    return created - freed;
}

}  // namespace workstation::testing
