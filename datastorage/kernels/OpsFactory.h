// Factories shared by the operation templates: build the one instantiation
// of a class template that matches the channel types of its arguments, or
// log the "unsupported parameters type" line and answer null. The nested
// dispatch instantiates every combination in the file that calls it, so call
// each from the operation's own .cpp.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage::Detail {

template <template <class, class, class> class Op>
ProcessingPtr CreateProcessing3(int t0, int t1, int t2)
{
    BaseDataProcessing* p = DispatchSampleType(t0, [&](auto d) {
        return DispatchSampleType(t1, [&](auto a) {
            return DispatchSampleType(t2, [&](auto b) -> BaseDataProcessing* {
                return new Op<typename decltype(d)::type, typename decltype(a)::type, typename decltype(b)::type>();
            });
        });
    });
    if (!p)
        LogUnsupportedTypes(t0, t1, t2);
    return ProcessingPtr(p);
}

template <template <class, class, class, class> class Op>
ProcessingPtr CreateProcessing4(int t0, int t1, int t2, int t3)
{
    BaseDataProcessing* p = DispatchSampleType(t0, [&](auto d) {
        return DispatchSampleType(t1, [&](auto a) {
            return DispatchSampleType(t2, [&](auto b) {
                return DispatchSampleType(t3, [&](auto c) -> BaseDataProcessing* {
                    return new Op<typename decltype(d)::type, typename decltype(a)::type, typename decltype(b)::type,
                                  typename decltype(c)::type>();
                });
            });
        });
    });
    if (!p)
        LogUnsupportedTypes(t0, t1, t2);
    return ProcessingPtr(p);
}

// The instantiations of Op for one destination type D over the other three
// types; null for an unsupported type (the caller logs). Lets the 81
// combinations of a four-type operation be spread over one file per D.
template <template <class, class, class, class> class Op, class D>
BaseDataProcessing* NewProcessing4ForDst(int t1, int t2, int t3)
{
    return DispatchSampleType(t1, [&](auto a) {
        return DispatchSampleType(t2, [&](auto b) {
            return DispatchSampleType(t3, [&](auto c) -> BaseDataProcessing* {
                return new Op<D, typename decltype(a)::type, typename decltype(b)::type, typename decltype(c)::type>();
            });
        });
    });
}

// Picks the per-destination maker New<D> (defined in the per-type files).
template <class Maker>
ProcessingPtr CreateByDst(int t0, int t1, int t2, int t3, Maker maker, int logT2)
{
    BaseDataProcessing* p = DispatchSampleType(t0, [&](auto d) { return maker(d, t1, t2, t3); });
    if (!p)
        LogUnsupportedTypes(t0, t1, logT2);
    return ProcessingPtr(p);
}

} // namespace Zorpa::DataStorage::Detail
