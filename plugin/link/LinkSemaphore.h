// The two named semaphores of a link ("<shared name>_m", waited on by the
// master; "<shared name>_s", waited on by the engine). Both programs must
// build them the same way, so the type and its permissions live here.
#pragma once

#include <memory>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/permissions.hpp>
#include <boost/interprocess/sync/named_semaphore.hpp>

namespace Zorpa::RPC {

using LinkSemaphore = boost::interprocess::named_semaphore;

// Only the user who started the link may open its semaphores.
inline boost::interprocess::permissions LinkPermissions() { return boost::interprocess::permissions(0600); }

inline std::unique_ptr<LinkSemaphore> CreateLinkSemaphore(const std::string& name)
{
    return std::make_unique<LinkSemaphore>(boost::interprocess::create_only, name.c_str(), 0, LinkPermissions());
}

inline std::unique_ptr<LinkSemaphore> OpenLinkSemaphore(const std::string& name)
{
    return std::make_unique<LinkSemaphore>(boost::interprocess::open_only, name.c_str());
}

inline void RemoveLinkSemaphore(const std::string& name) { LinkSemaphore::remove(name.c_str()); }

// One wait slice: true when the semaphore was posted within `ms`.
inline bool WaitSlice(LinkSemaphore& semaphore, int ms)
{
    const auto until = boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(ms);
    return semaphore.timed_wait(until);
}

} // namespace Zorpa::RPC
