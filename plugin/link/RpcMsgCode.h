// The message codes of the link between the filter library (master) and the
// engine program (slave). One definition for both programs: the two share no
// code at run time, only these numbers and the pad layout of RpcMsgPad.h.
//
// Master-to-slave codes lie strictly between M2S_First and M2S_Last,
// slave-to-master codes strictly between S2M_First and S2M_Last. M2S_Idle is
// what a fresh pad holds and counts as a master code.
#pragma once

#include <cstdint>

namespace Zorpa::RPC {

enum RpcMsgCode : int32_t {
    M2S_First = 1,
    M2S_Idle = 2,
    M2S_Init = 3,
    M2S_Stop = 4,
    M2S_About = 5,
    M2S_Parameters = 6,
    M2S_Prepare = 7,
    M2S_Start = 8,
    M2S_Continue = 9,
    M2S_Finish = 10,
    M2S_Void = 11,
    M2S_Boolean = 12,
    M2S_Int32 = 13,
    M2S_Handle = 14,
    M2S_DataStream = 16,
    M2S_ClearToSend = 17,
    M2S_ColorServicesReply = 18,
    M2S_PropertyReply = 19,
    M2S_Automation = 22,
    M2S_AcquireOrReleaseSuiteReply = 23,
    M2S_ActionDescriptorProcs_MakeReply = 24,
    M2S_ActionDescriptorProcs_FreeReply = 25,
    M2S_ActionDescriptorProcs_HasKeyReply = 26,
    M2S_ActionDescriptorProcs_PutIntegerReply = 27,
    M2S_ActionDescriptorProcs_PutDoubleReply = 28,
    M2S_ActionDescriptorProcs_PutUnitDoubleReply = 29,
    M2S_ActionDescriptorProcs_PutEnumeratedReply = 30,
    M2S_ActionDescriptorProcs_GetIntegerReply = 31,
    M2S_ActionDescriptorProcs_GetDoubleReply = 32,
    M2S_ActionDescriptorProcs_GetStringLengthReply = 33,
    M2S_ActionDescriptorProcs_GetStringReply = 34,
    M2S_ActionDescriptorProcs_GetEnumeratedReply = 35,
    M2S_ActionDescriptorProcs_GetZStringReply = 36,
    M2S_UIHooksSuite_GetPluginNameReply = 37,
    M2S_ASZStringSuite_ReleaseReply = 38,
    M2S_ActionReferenceProcs_MakeReply = 39,
    M2S_ActionReferenceProcs_FreeReply = 40,
    M2S_ActionReferenceProcs_PutIndexReply = 41,
    M2S_ActionReferenceProcs_PutPropertyReply = 42,
    M2S_ActionReferenceProcs_PutEnumeratedReply = 43,
    M2S_ActionControlProcs_PlayReply = 44,
    M2S_ActionControlProcs_GetReply = 45,
    M2S_ActionControlProcs_StringIDToTypeIDReply = 46,
    M2S_ActionControlProcs_SuspendHistoryReply = 47,
    M2S_ActionControlProcs_SuspendHistoryCallback = 48,
    M2S_ActionDescriptorProcs_PutStringReply = 49,
    M2S_ActionDescriptorProcs_PutBooleanReply = 52,
    M2S_AlienCall = 128,
    M2S_Last = 130,

    S2M_First = 256,
    S2M_Inited = 257,
    S2M_Return = 259,
    S2M_Progress = 261,
    S2M_TestAbort = 262,
    S2M_NewPIHandle = 263,
    S2M_DisposePIHandle = 264,
    S2M_DisposeRegularHandlePIHandle = 265,
    S2M_GetPIHandleSize = 266,
    S2M_SetPIHandleSize = 267,
    S2M_LoadHandleMemory = 268,
    S2M_ClearToSend = 269,
    S2M_StoreHandleMemory = 270,
    S2M_DataStream = 271,
    S2M_ColorServicesReq = 272,
    S2M_CountPIResources = 273,
    S2M_GetPIResource = 274,
    S2M_DeletePIResource = 275,
    S2M_AddPIResource = 276,
    S2M_GetProperty = 277,
    S2M_SetProperty = 278,
    S2M_GetRectData = 286,
    S2M_SetRectData = 287,
    S2M_AutomationFinish = 288,
    S2M_AcquireOrReleaseSuite = 289,
    S2M_ActionDescriptorProcs_Make = 290,
    S2M_ActionDescriptorProcs_Free = 291,
    S2M_ActionDescriptorProcs_HasKey = 292,
    S2M_ActionDescriptorProcs_PutInteger = 293,
    S2M_ActionDescriptorProcs_PutDouble = 294,
    S2M_ActionDescriptorProcs_PutUnitDouble = 295,
    S2M_ActionDescriptorProcs_PutEnumerated = 296,
    S2M_ActionDescriptorProcs_GetInteger = 297,
    S2M_ActionDescriptorProcs_GetDouble = 298,
    S2M_ActionDescriptorProcs_PutGetStringLength = 299,
    S2M_ActionDescriptorProcs_GetString = 300,
    S2M_ActionDescriptorProcs_GetEnumerated = 301,
    S2M_ActionDescriptorProcs_GetZString = 302,
    S2M_ActionDescriptorProcs_PutString = 303,
    S2M_UIHooksSuite_GetPluginName = 304,
    S2M_ASZStringSuite_Release = 305,
    S2M_ActionReferenceProcs_Make = 306,
    S2M_ActionReferenceProcs_Free = 307,
    S2M_ActionReferenceProcs_PutIndex = 308,
    S2M_ActionReferenceProcs_PutProperty = 309,
    S2M_ActionReferenceProcs_PutEnumerated = 310,
    S2M_ActionControlProcs_Play = 311,
    S2M_ActionControlProcs_Get = 312,
    S2M_ActionControlProcs_StringIDToTypeID = 313,
    S2M_ActionControlProcs_SuspendHistory = 314,
    S2M_ActionControlProcs_SuspendHistoryCallbackReturn = 315,
    S2M_PluginTerminated = 316,
    S2M_ReadParameters = 317,
    S2M_WriteParameters = 318,
    S2M_ActionDescriptorProcs_PutBoolean = 319,
    S2M_Last = 320,
};

constexpr bool IsMasterCode(int32_t code) { return M2S_First < code && code < M2S_Last; }
constexpr bool IsSlaveCode(int32_t code) { return S2M_First < code && code < S2M_Last; }

// The code's name for log lines, or nullptr for a value that names no code.
inline const char* CodeName(int32_t code)
{
    switch (code) {
#define ZORPA_RPC_CODE(c)                                                                                              \
    case c: return #c;
        ZORPA_RPC_CODE(M2S_Idle)
        ZORPA_RPC_CODE(M2S_Init)
        ZORPA_RPC_CODE(M2S_Stop)
        ZORPA_RPC_CODE(M2S_About)
        ZORPA_RPC_CODE(M2S_Parameters) ZORPA_RPC_CODE(M2S_Prepare) ZORPA_RPC_CODE(M2S_Start) ZORPA_RPC_CODE(
            M2S_Continue) ZORPA_RPC_CODE(M2S_Finish) ZORPA_RPC_CODE(M2S_Void) ZORPA_RPC_CODE(M2S_Boolean)
            ZORPA_RPC_CODE(M2S_Int32) ZORPA_RPC_CODE(M2S_Handle) ZORPA_RPC_CODE(M2S_DataStream) ZORPA_RPC_CODE(
                M2S_ClearToSend) ZORPA_RPC_CODE(M2S_ColorServicesReply) ZORPA_RPC_CODE(M2S_PropertyReply)
                ZORPA_RPC_CODE(M2S_Automation) ZORPA_RPC_CODE(M2S_AcquireOrReleaseSuiteReply) ZORPA_RPC_CODE(
                    M2S_ActionControlProcs_SuspendHistoryCallback) ZORPA_RPC_CODE(M2S_AlienCall) ZORPA_RPC_CODE(S2M_Inited)
                    ZORPA_RPC_CODE(S2M_Return) ZORPA_RPC_CODE(S2M_Progress) ZORPA_RPC_CODE(S2M_TestAbort) ZORPA_RPC_CODE(
                        S2M_NewPIHandle) ZORPA_RPC_CODE(S2M_DisposePIHandle) ZORPA_RPC_CODE(S2M_DisposeRegularHandlePIHandle)
                        ZORPA_RPC_CODE(S2M_GetPIHandleSize) ZORPA_RPC_CODE(S2M_SetPIHandleSize) ZORPA_RPC_CODE(
                            S2M_LoadHandleMemory) ZORPA_RPC_CODE(S2M_ClearToSend) ZORPA_RPC_CODE(S2M_StoreHandleMemory)
                            ZORPA_RPC_CODE(S2M_DataStream) ZORPA_RPC_CODE(S2M_ColorServicesReq) ZORPA_RPC_CODE(
                                S2M_CountPIResources) ZORPA_RPC_CODE(S2M_GetPIResource) ZORPA_RPC_CODE(S2M_DeletePIResource)
                                ZORPA_RPC_CODE(S2M_AddPIResource) ZORPA_RPC_CODE(S2M_GetProperty) ZORPA_RPC_CODE(
                                    S2M_SetProperty) ZORPA_RPC_CODE(S2M_GetRectData) ZORPA_RPC_CODE(S2M_SetRectData)
                                    ZORPA_RPC_CODE(S2M_AutomationFinish) ZORPA_RPC_CODE(S2M_AcquireOrReleaseSuite) ZORPA_RPC_CODE(
                                        S2M_ActionDescriptorProcs_Make) ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_Free)
                                        ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_HasKey) ZORPA_RPC_CODE(
                                            S2M_ActionDescriptorProcs_PutInteger) ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_PutDouble)
                                            ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_PutUnitDouble) ZORPA_RPC_CODE(
                                                S2M_ActionDescriptorProcs_PutEnumerated) ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_GetInteger)
                                                ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_GetDouble) ZORPA_RPC_CODE(
                                                    S2M_ActionDescriptorProcs_PutGetStringLength)
                                                    ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_GetString) ZORPA_RPC_CODE(
                                                        S2M_ActionDescriptorProcs_GetEnumerated)
                                                        ZORPA_RPC_CODE(S2M_ActionDescriptorProcs_GetZString) ZORPA_RPC_CODE(
                                                            S2M_ActionDescriptorProcs_PutString)
                                                            ZORPA_RPC_CODE(S2M_UIHooksSuite_GetPluginName) ZORPA_RPC_CODE(
                                                                S2M_ASZStringSuite_Release) ZORPA_RPC_CODE(S2M_ActionReferenceProcs_Make)
                                                                ZORPA_RPC_CODE(S2M_ActionReferenceProcs_Free) ZORPA_RPC_CODE(
                                                                    S2M_ActionReferenceProcs_PutIndex)
                                                                    ZORPA_RPC_CODE(S2M_ActionReferenceProcs_PutProperty) ZORPA_RPC_CODE(
                                                                        S2M_ActionReferenceProcs_PutEnumerated)
                                                                        ZORPA_RPC_CODE(S2M_ActionControlProcs_Play) ZORPA_RPC_CODE(
                                                                            S2M_ActionControlProcs_Get)
                                                                            ZORPA_RPC_CODE(
                                                                                S2M_ActionControlProcs_StringIDToTypeID)
                                                                                ZORPA_RPC_CODE(
                                                                                    S2M_ActionControlProcs_SuspendHistory)
                                                                                    ZORPA_RPC_CODE(
                                                                                        S2M_ActionControlProcs_SuspendHistoryCallbackReturn)
                                                                                        ZORPA_RPC_CODE(
                                                                                            S2M_PluginTerminated)
                                                                                            ZORPA_RPC_CODE(
                                                                                                S2M_ReadParameters)
                                                                                                ZORPA_RPC_CODE(
                                                                                                    S2M_WriteParameters)
                                                                                                    ZORPA_RPC_CODE(
                                                                                                        S2M_ActionDescriptorProcs_PutBoolean)
#undef ZORPA_RPC_CODE
                                                                                                        default
            : return nullptr;
    }
}

} // namespace Zorpa::RPC
