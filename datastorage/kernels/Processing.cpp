// The base bodies of the processing objects and the log lines the factories
// share.
#include "datastorage/kernels/Processing.h"

#include "datastorage/DsLog.h"

namespace Zorpa::DataStorage {

BaseDataProcessing::~BaseDataProcessing() = default;

void BaseDataProcessing::SetOpacity(float value) { opacity = value; }

bool BaseDataProcessing::IsNoOp() const { return false; }

// Tests only whether the pointers are set and never reads the values behind them, so the answer
// does not depend on the sample types. With five uniform sources it is -1, one computed value for
// the piece; a single null among them gives 0, computing per pixel. An operation that can copy a
// source or keep the destination has to override the overload of its own arity.
int BaseDataProcessing::ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4, const void* u5)
{
    return (u1 && u2 && u3 && u4 && u5) ? kClassifyOneValue : kClassifyCompute;
}

int BaseDataProcessing::ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4)
{
    return (u1 && u2 && u3 && u4) ? kClassifyOneValue : kClassifyCompute;
}

int BaseDataProcessing::ClassifyUniform(const void* u1, const void* u2, const void* u3)
{
    return (u1 && u2 && u3) ? kClassifyOneValue : kClassifyCompute;
}

int BaseDataProcessing::ClassifyUniform(const void* u1, const void* u2)
{
    return (u1 && u2) ? kClassifyOneValue : kClassifyCompute;
}

int BaseDataProcessing::ClassifyUniform(const void* u1) { return u1 ? kClassifyOneValue : kClassifyCompute; }

// An operation that does not override the overload its driver calls leaves the destination
// untouched, with no log line to show it.
void BaseDataProcessing::ProcessTile(void*, const void*, const void*, const void*, const void*, const void*, PieceSize,
                                     int)
{}

void BaseDataProcessing::ProcessTile(void*, const void*, const void*, const void*, const void*, PieceSize, int) {}

void BaseDataProcessing::ProcessTile(void*, const void*, const void*, const void*, PieceSize, int) {}

void BaseDataProcessing::ProcessTile(void*, const void*, const void*, PieceSize, int) {}

void BaseDataProcessing::ProcessTile(void*, const void*, PieceSize, int) {}

bool BaseDataProcessing::ProcessTileChannels(void* const*, const void* const*, const void*, const void* const*,
                                             const void*, const void* const*, int, PieceSize, int)
{
    return false;
}

void LogUnsupportedTypes(int t0, int t1, int t2)
{
    if (lcDs().isCriticalEnabled())
        qCCritical(lcDs(), "( %d, %d, %d ) unsupported parameters type\n", t0, t1, t2);
}

void LogUnsupportedTypes(int t0, int t1)
{
    if (lcDs().isCriticalEnabled())
        qCCritical(lcDs(), "( %d, %d ) unsupported parameters type\n", t0, t1);
}

// Compares the two types only with each other: -2 and -2 pass, -1 and -3 fail. Two equal but
// unsupported types pass as well, so a true answer says nothing about support.
bool CheckSameX1A1(int x1Type, int a1Type)
{
    if (x1Type == a1Type)
        return true;
    qCCritical(lcDs(), "Assert x1 channelType same as a1 channelType\n");
    return false;
}

} // namespace Zorpa::DataStorage
