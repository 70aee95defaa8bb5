// The thunk state machine: its outer state is the link to the engine
// (entering it starts the engine, leaving it stops the engine), its inner
// states the host selector being served. Parameters, Prepare and Start
// return to Idle with the engine kept; About and Finish end the machine and
// with it the engine.
#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state_machine.hpp>
#include <boost/statechart/termination.hpp>
#include <boost/statechart/transition.hpp>

#include "plugin/link/LinkRecords.h"
#include "plugin/thunk/RpcMasterBroker.h"
#include "plugin/thunk/ThunkState.h"

namespace Zorpa::Thunk {

namespace sc = boost::statechart;
namespace mpl = boost::mpl;
using RPC::rpc_log;
using RPC::RpcMasterBroker;

struct Ev_About : sc::event<Ev_About>
{};
struct Ev_Parameters : sc::event<Ev_Parameters>
{};
struct Ev_Prepare : sc::event<Ev_Prepare>
{};
struct Ev_Start : sc::event<Ev_Start>
{};
struct Ev_Finish : sc::event<Ev_Finish>
{};
struct Ev_Return : sc::event<Ev_Return>
{};

// The transition lists form a cycle, for instance State_Idle names State_Prepare and State_Prepare
// names State_Idle, so the states have to be declared before the first one is defined.
struct State_Active;
struct State_Idle;
struct State_Entrypoint;
struct State_About;
struct State_Parameters;
struct State_Prepare;
struct State_Start;
struct State_Finish;

struct ThunkMachine : sc::state_machine<ThunkMachine, State_Active>
{
    // Set by killThunkMachine before it terminates the machine. State_About::exit() reads it to
    // skip the reply check, since terminate() runs the exit actions too.
    bool killing = false;
    // Replaces the library's default, which drops such events silently. A selector posted while
    // another is still being served, such as Ev_Prepare in State_Start, matches no reaction and
    // throws to the caller of the post function.
    void unconsumed_event(const sc::event_base&) { throw std::runtime_error("Master: Unconsumed event"); }
};

namespace {

// Owned here; null means that no machine exists. It is cleared in postEvReturn after a normal end
// and in killThunkMachine after a failure.
ThunkMachine* g_machine = nullptr;

// Swallowing a failed disconnect lets doneChild and doneBroker still run, and keeps that exception
// from leaving ~State_Active, where it would end the process. During a kill this can run twice,
// once from ~State_Active and once directly, so the broker calls must bear repetition.
void EndLink()
{
    RpcMasterBroker& broker = RpcMasterBroker::instance();
    try {
        broker.disconnectFromChild();
    } catch (...) {}
    broker.doneChild();
    broker.doneBroker();
}

} // namespace

struct State_Active : sc::simple_state<State_Active, ThunkMachine, State_Idle>
{
    // The steps build on each other: broker, child process, connection. If one throws, C++ does
    // not run ~State_Active for the half-built object, so whatever the earlier steps opened stays
    // until killThunkMachine calls EndLink itself.
    State_Active()
    {
        rpc_log("Master: State_Active : enter\n");
        RpcMasterBroker& broker = RpcMasterBroker::instance();
        if (!broker.initBroker())
            throw std::runtime_error("Error initializing broker");
        if (!broker.launchChild())
            throw std::runtime_error("Error launching child process: " + broker.childName());
        if (!broker.connectToChild())
            throw std::runtime_error("Error connecting to child");
        rpc_log("Master: State_Active : exit\n");
    }
    ~State_Active()
    {
        rpc_log("Master: ~State_Active...\n");
        EndLink();
        rpc_log("Master: ~State_Active : exit\n");
    }
};

#define ZORPA_THUNK_LOGGED_STATE(Name)                                                                                 \
    Name() { rpc_log("Master: " #Name " : enter\n"); }                                                                 \
    ~Name() { rpc_log("Master: " #Name " : exit\n"); }

struct State_Idle : sc::simple_state<State_Idle, State_Active>
{
    using reactions = mpl::list<sc::transition<Ev_About, State_About>, sc::transition<Ev_Parameters, State_Parameters>,
                                sc::transition<Ev_Prepare, State_Prepare>, sc::transition<Ev_Start, State_Start>,
                                sc::transition<Ev_Finish, State_Finish>>;
    ZORPA_THUNK_LOGGED_STATE(State_Idle)
};

// Groups the states that serve a selector. The initial inner state is required by the library but
// not entered by default here, because State_Idle's transitions name their inner target directly.
// Returning to State_Idle leaves this state but not State_Active, which is why the engine
// survives.
struct State_Entrypoint : sc::simple_state<State_Entrypoint, State_Active, State_Parameters>
{
    ZORPA_THUNK_LOGGED_STATE(State_Entrypoint)
};

struct State_About : sc::simple_state<State_About, State_Entrypoint>
{
    using reactions = sc::termination<Ev_Return>;
    State_About() { rpc_log("Master: State_About : enter\n"); }
    // The answer to About: the pad holds S2M_Return with an AboutReplyMsg.
    // While the machine is killed there is no answer to check.
    void exit()
    {
        // The check sits in exit() and not in the destructor because it may throw, and a throwing
        // destructor would end the process. It also runs before ~State_Active closes the link, so
        // the reply can still be read.
        if (!context<ThunkMachine>().killing) {
            RpcMasterBroker& broker = RpcMasterBroker::instance();
            if (broker.message_code() != RPC::S2M_Return)
                throw std::runtime_error("Selector:return error");
            RPC::AboutReplyMsg reply;
            broker.load(reply);
            Entry().data = reply.data;
            Entry().result = reply.result;
        }
        rpc_log("Master: State_About : exit\n");
    }
};

struct State_Parameters : sc::simple_state<State_Parameters, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
    ZORPA_THUNK_LOGGED_STATE(State_Parameters)
};

struct State_Prepare : sc::simple_state<State_Prepare, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
    ZORPA_THUNK_LOGGED_STATE(State_Prepare)
};

struct State_Start : sc::simple_state<State_Start, State_Entrypoint>
{
    using reactions = sc::transition<Ev_Return, State_Idle>;
    ZORPA_THUNK_LOGGED_STATE(State_Start)
};

// Ends the machine like State_About, but reads no reply on the way out.
struct State_Finish : sc::simple_state<State_Finish, State_Entrypoint>
{
    using reactions = sc::termination<Ev_Return>;
    ZORPA_THUNK_LOGGED_STATE(State_Finish)
};

namespace {

// The pointer is set before initiate(), which enters State_Active and may throw. After such a
// failure the terminated machine stays in g_machine, and no new one is started until
// killThunkMachine clears it.
ThunkMachine& getThunkMachine()
{
    if (!g_machine) {
        // The pointer is set before initiate(), which enters State_Active and may throw. After
        // such a failure the terminated machine stays in g_machine, and no new one is started
        // until killThunkMachine clears it.
        g_machine = new ThunkMachine;
        rpc_log("Thunk machine initialization ...\n");
        g_machine->initiate();
        rpc_log("Thunk machine initialized\n");
    }
    return *g_machine;
}

// The first event after a machine has ended starts the engine before it is processed: State_Active
// and State_Idle are entered, then the event moves on to its selector state.
template <class Event>
void Post()
{
    getThunkMachine().process_event(Event());
}

} // namespace

void postEvAbout() { Post<Ev_About>(); }
void postEvParameters() { Post<Ev_Parameters>(); }
void postEvPrepare() { Post<Ev_Prepare>(); }
void postEvStart() { Post<Ev_Start>(); }
void postEvFinish() { Post<Ev_Finish>(); }

// Does not go through Post, because a return without a machine would otherwise launch an engine
// just to reject the event. After About or Finish the machine has terminated and is deleted, so
// the next selector starts afresh; after the other three it stays in State_Idle.
void postEvReturn()
{
    // Does not go through Post, because a return without a machine would otherwise launch an
    // engine just to reject the event.
    if (!g_machine)
        throw std::runtime_error("Master: Unconsumed event");
    g_machine->process_event(Ev_Return());
    // True after About and Finish. Deleting the machine makes the next selector start a fresh one;
    // after the other three it waits in State_Idle.
    if (g_machine->terminated()) {
        rpc_log("killing Thunk machine\n");
        delete g_machine;
        g_machine = nullptr;
    }
}

void killThunkMachine()
{
    Entry().fatal = true;
    RpcMasterBroker& broker = RpcMasterBroker::instance();
    broker.notify_master_error();
    // With no machine there is nothing to end but what a failed start of the
    // link may have left (pad, semaphores, a child): nothing new is made.
    if (g_machine) {
        g_machine->killing = true;
        try {
            g_machine->terminate();
        } catch (const std::exception& e) {
            rpc_log("killThunkMachine: %s\n", e.what());
        }
        rpc_log("killing Thunk machine\n");
        delete g_machine;
        g_machine = nullptr;
    }
    EndLink();
}

// True without a machine as well. After a failed start and before the kill, both this and
// machine_exists() are true.
bool machine_terminated() { return !g_machine || g_machine->terminated(); }
bool machine_exists() { return g_machine != nullptr; }

} // namespace Zorpa::Thunk
