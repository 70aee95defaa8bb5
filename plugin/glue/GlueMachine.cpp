// The engine's message loop and its state machine. The machine's outer
// state is the link: entering it opens the pad and performs the handshake,
// leaving it closes the link. Each selector message moves the machine from
// Idle into the selector's state and back (Parameters, Prepare, Start,
// Continue, automation) or ends it (About, Finish, an alien call). Every
// error of the loop ends in slave_exception_handler: exit code 15.
#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <boost/mpl/list.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state_machine.hpp>
#include <boost/statechart/termination.hpp>
#include <boost/statechart/transition.hpp>

#include "plugin/glue/Glue.h"
#include "plugin/glue/GlueAPI.h"
#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

namespace sc = boost::statechart;
namespace mpl = boost::mpl;
using namespace Zorpa::RPC;

// The events carry no data: they only say which kind of message arrived, while the message itself
// stays in the pad.
struct Ev_About : sc::event<Ev_About>
{};
struct Ev_Parameters : sc::event<Ev_Parameters>
{};
struct Ev_Prepare : sc::event<Ev_Prepare>
{};
struct Ev_Start : sc::event<Ev_Start>
{};
struct Ev_Continue : sc::event<Ev_Continue>
{};
struct Ev_Finish : sc::event<Ev_Finish>
{};
struct Ev_AlienCall : sc::event<Ev_AlienCall>
{};
struct Ev_Return : sc::event<Ev_Return>
{};

struct State_Active;
struct State_Idle;
struct State_Entrypoint;
struct State_About;
struct State_Parameters;
struct State_Prepare;
struct State_Start;
struct State_Continue;
struct State_Finish;
struct State_AlienCall;

struct GlueMachine : sc::state_machine<GlueMachine, State_Active>
{
    // Called by the library when no active state reacts to an event. An Ev_Return posted in
    // State_Idle, for example, finds no reaction there or in State_Active and ends up here; the
    // exception leaves process_event and reaches the catch in work_as_slave.
    void unconsumed_event(const sc::event_base&) { throw std::runtime_error("Unconsumed event"); }
};

namespace {

GlueMachine* g_machine = nullptr;
// Set only while initiate() runs: the library default-constructs State_Active, so the link name
// cannot be passed to its constructor and is read from here.
const char* g_initiationLink = nullptr;
FilterEntry g_activeEntry = nullptr;

RpcSlaveBroker& Broker() { return RpcSlaveBroker::instance(); }

// Indexed by InitMsg::entry_point, so the order counts: 0 selects slave_ENTRYPOINT, 1 selects
// abort_entrypoint.
const FilterEntry kEntryPointTable[2] = {slave_ENTRYPOINT, abort_entrypoint};

bool MachineRunning() { return g_machine && !g_machine->terminated(); }

template <class Event>
void Post(const char* name)
{
    rpc_log("Slave: %s\n", name);
    g_machine->process_event(Event());
}

// The same numbers as the state-machine steps of the link.
void EndLink()
{
    rpc_log("Slave: ~State_Active - 1\n");
    // Must come before doneBroker(), which drops the master semaphore that this call posts.
    disconnectFromMaster();
    rpc_log("Slave: ~State_Active - 2\n");
    Broker().doneBroker();
    bringProcessToFrontByNumber(processToNumber());
}

} // namespace

struct State_Active : sc::simple_state<State_Active, GlueMachine, State_Idle>
{
    // If this constructor throws, the state was never completed and ~State_Active does not run, so
    // EndLink() is skipped; slave_exception_handler then closes the broker itself.
    State_Active()
    {
        rpc_log("Slave: State_Active - 1\n");
        if (!Broker().initBroker(g_initiationLink))
            throw std::runtime_error("Error initializing broker");
        if (!connectToMaster())
            throw std::runtime_error("Error connecting to master");
        rpc_log("Slave: State_Active - 2\n");
    }
    ~State_Active() { EndLink(); }
};

// The resting state between messages. The targets lie inside State_Entrypoint, a sibling, so a
// transition leaves State_Idle but not State_Active, and the link stays open.
struct State_Idle : sc::simple_state<State_Idle, State_Active>
{
    using reactions = mpl::list<sc::transition<Ev_About, State_About>, sc::transition<Ev_Parameters, State_Parameters>,
                                sc::transition<Ev_Prepare, State_Prepare>, sc::transition<Ev_Start, State_Start>,
                                sc::transition<Ev_Continue, State_Continue>, sc::transition<Ev_Finish, State_Finish>,
                                sc::transition<Ev_AlienCall, State_AlienCall>>;
};

struct State_Entrypoint : sc::simple_state<State_Entrypoint, State_Active, State_Start>
{};

// Ev_Return terminates this state, and since no other inner state is left, State_Entrypoint and
// State_Active end too: ~State_Active closes the link and the message loop stops.
struct State_About : sc::simple_state<State_About, State_Entrypoint>
{
    using reactions = sc::termination<Ev_Return>;
};
struct State_Parameters : sc::simple_state<State_Parameters, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
};
struct State_Prepare : sc::simple_state<State_Prepare, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
};
struct State_Start : sc::simple_state<State_Start, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
};
struct State_Continue : sc::simple_state<State_Continue, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
};
struct State_Finish : sc::simple_state<State_Finish, State_Entrypoint>
{
    using reactions = sc::termination<Ev_Return>;
};
struct State_AlienCall : sc::simple_state<State_AlienCall, State_Entrypoint>
{
    using reactions = sc::termination<Ev_Return>;
};

FilterEntry activeEntryPoint() { return g_activeEntry; }

// Gives 0 for a dead or unopened master. The question has a side effect: master_alive() closes
// host_id when it finds the process gone.
int processToNumber() { return master_alive() ? int(host_id().pid) : 0; }

void bringProcessToFrontByNumber(int number)
{
    // No window of another process is raised on this platform.
    rpc_log("bringProcessToFrontByNumber( %d )\n", number);
}

bool initGlueMachine(const char* linkName)
{
    g_initiationLink = linkName;
    g_machine = new GlueMachine;
    try {
        g_machine->initiate();
    } catch (...) {
        g_initiationLink = nullptr;
        throw;
    }
    g_initiationLink = nullptr;
    return MachineRunning();
}

bool connectToMaster()
{
    RpcMsgPad& pad = Broker().pad();
    const auto flags = [&pad](const char* fmt) {
        const uint8_t* base = static_cast<const uint8_t*>(pad.base());
        int32_t master = 0, slave = 0;
        std::memcpy(&master, base + offsetof(RpcMsgPadLayout, flag_master), 4);
        std::memcpy(&slave, base + offsetof(RpcMsgPadLayout, flag_slave), 4);
        rpc_log(fmt, int(pad.is_broken_system()), int(master), int(slave));
    };
    flags("connectToMaster()... broken_system: %d flag_master: %d flag_slave: %d\n");
    // Waits up to 5 seconds for the first signal. The code and size in the pad count only after
    // it, since the master may still be writing them before.
    if (!Broker().slave_wait(5000)) {
        flags("connectToMaster()... slave_wait() failed, broken_system: %d flag_master: %d flag_slave: %d\n");
        return false;
    }
    rpc_log("slave_wait() passed\n");
    if (pad.get_msg_code() != M2S_Init) {
        rpc_log("message_code() == %d, expected %d [M2S_Init]\n", int(pad.get_msg_code()), int(M2S_Init));
        return false;
    }
    rpc_log("received M2S_Init [%d], %d bytes\n", int(pad.get_msg_code()), int(pad.get_msg_size()));
    InitMsg init;
    Broker().load(init);
    // Only the two entries of the table can be chosen.
    if (init.entry_point < 0 || init.entry_point > 1) {
        rpc_log("entry point # %d does not exist\n", int(init.entry_point));
        return false;
    }
    g_activeEntry = kEntryPointTable[init.entry_point];
    rpc_log("selected EP # %d\n", int(init.entry_point));
    InitedMsg inited;
    inited.handle = 0;
    inited.slave_pid = uint32_t(::getpid());
    // send_record returns only after the master has answered, so when the handshake succeeds the
    // next message is already in the pad and work_as_slave can read it without waiting.
    if (!Broker().send_record(S2M_Inited, inited)) {
        rpc_log("error sending S2M_Inited\n");
        return false;
    }
    rpc_log("'S2M_Inited' message sent\n");
    rpc_log("connectToMaster() : OK\n");
    return true;
}

void disconnectFromMaster()
{
    rpc_log("Glue: disconnectFromMaster()\n");
    Broker().wake_master();
}

void slave_exception_handler()
{
    try {
        // Rethrows the exception being handled to sort it by type, so the function must be called
        // from inside a catch block; with no current exception, this throw ends the program
        // through std::terminate.
        throw;
    } catch (const std::exception& e) {
        int status = 0;
        // e is a reference, so typeid gives the thrown type and not std::exception. The demangled
        // text is allocated with malloc, hence free as the deleter; if demangling fails, the
        // mangled name is shown.
        const char* mangled = typeid(e).name();
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        rpc_error_box("std::exception %s: %s\n", status == 0 && name ? name.get() : mangled, e.what());
    } catch (const char* text) {
        rpc_error_box("exception: %s", text ? text : "");
    } catch (...) {
        rpc_error_box("Unknown Exception raised");
    }
    rpc_log("[HostEmu] slave_exception_handler\n");
    try {
        // The master is woken while its semaphore is still open, so this must precede
        // doneBroker(). A further exception is swallowed so that the exit code stays 15.
        if (Broker().isOpen())
            disconnectFromMaster();
    } catch (...) {}
    Broker().doneBroker();
    std::exit(15);
}

int work_as_slave(const char* linkName)
{
    rpc_log("work_as_slave, parent pid = %d\n", processToNumber());
    try {
        if (!initGlueMachine(linkName))
            throw std::runtime_error("Error initializing FSM");
        while (MachineRunning() && master_alive()) {
            // The loop does not wait by itself: it takes the code that stands in the pad. The
            // first one arrived during the handshake; a later one must have arrived during the
            // glue call, or the same message would be handled twice.
            const int32_t code = Broker().message_code();
            rpc_log("message_code() = %d\n", int(code));
            switch (code) {
            case M2S_Stop:
                // terminate() destroys the states, so ~State_Active closes the link before the
                // machine is deleted. The continue skips the Ev_Return below, which would go
                // through the null g_machine, and the loop condition then ends the loop.
                g_machine->terminate();
                delete g_machine;
                g_machine = nullptr;
                continue;
            case M2S_About:
                Post<Ev_About>("Ev_About");
                glueProcessAbout();
                break;
            case M2S_Parameters:
                Post<Ev_Parameters>("Ev_Parameters");
                glueProcessSelector(Host::filterSelectorParameters);
                break;
            case M2S_Prepare:
                Post<Ev_Prepare>("Ev_Prepare");
                glueProcessSelector(Host::filterSelectorPrepare);
                break;
            case M2S_Start:
                Post<Ev_Start>("Ev_Start");
                glueProcessSelector(Host::filterSelectorStart);
                break;
            case M2S_Continue:
                Post<Ev_Continue>("Ev_Continue");
                glueProcessSelector(Host::filterSelectorContinue);
                break;
            case M2S_Finish:
                Post<Ev_Finish>("Ev_Finish");
                glueProcessSelector(Host::filterSelectorFinish);
                break;
            case M2S_Automation:
                // Automation has no event of its own and borrows Ev_Start; State_Start returns to
                // State_Idle, so the link stays open afterwards.
                Post<Ev_Start>("Ev_Start");
                glueProcessAutomation();
                break;
            case M2S_AlienCall: Post<Ev_AlienCall>("Ev_AlienCall"); break;
            default: {
                char text[64];
                std::snprintf(text, sizeof text, "Unexpected message id = %d", int(code));
                throw std::runtime_error(text);
            }
            }
            Post<Ev_Return>("Ev_Return");
        }
    } catch (...) {
        slave_exception_handler();
    }
    // Reached only when the loop ended without an exception, as slave_exception_handler() exits
    // the process. host_id and the broker's link name are not cleared by doneBroker(), so both can
    // be used here.
    if (!master_alive()) {
        rpc_log("work_as_slave: host is not running (dead?)\n");
        // The master cannot remove its link objects any more.
        remove_link_objects(Broker().linkName());
    }
    if (!MachineRunning())
        rpc_log("work_as_slave: machine terminated\n");
    return 0;
}

} // namespace Zorpa::Glue
