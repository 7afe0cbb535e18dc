// The texts a solver run shows the user.
#pragma once

namespace modeller {

inline constexpr const char* kMsgUnableToRunSolver = "Unable to run Solver.";  // 536
inline constexpr const char* kMsgUnableToInitSolver =
    "Unable to initialize Solver data.\nTry to restart Kelvia and run Solver again";  // 537
inline constexpr const char* kMsgConverged = "Solution converged.";               // 1424
inline constexpr const char* kMsgTerminated = "Solver terminated by user.";        // 1426
inline constexpr const char* kMsgIterations =
    "The specified Maximum Number of Iterations was reached. Case is not converged.";  // 1736
inline constexpr const char* kMsgOfferToView = "\nDo you wish to view computed results?";  // 1435
// After kMsgIterations when the run left its fields: Yes restarts from them with the same limit.
inline constexpr const char* kMsgOfferContinue = "\n\nContinue the run from its computed fields with the same limit?";
inline constexpr const char* kMsgOtherEnding = "Solver Terminated:\n%s";                    // 580
inline constexpr const char* kMsgTerminateQuestion = "Terminate Solver on next iteration?";  // 706
inline constexpr const char* kMsgAbortQuestion = "Abort Solver without saving results?";    // 1792
inline constexpr const char* kFilterRestartFiles = "Restart Files (*.fld)|*.fld|All Files (*.*)|*.*|";  // 565

inline constexpr const char* kMsgDivergedStart =  // 1425, then the support address (a setting)
    "Case diverged.\n\n1. Check your model for setup errors: blocked Fans, Fan flow rates, heat source values.\n\n"
    "2. Review the results file in Vistrane for extreme temperatures, velocities, etc. to help you with locating "
    "problem areas.\n\nIf neither helps, email <FileName>-support.zip to ";
inline constexpr const char* kMsgDivergedEnd = " for troubleshooting.";
// Who the package goes to when the setting names no address.
inline constexpr const char* kSupportWithoutAddress = "technical support";

}  // namespace modeller
