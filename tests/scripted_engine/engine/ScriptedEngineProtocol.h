#pragma once

// What the scripted engine library exports besides the engine's entry points.
// Answers travel as JSON objects so that the library and its client share no
// C++ type:
//   {"entry": "Libelle_CCAM_K4", "key": "ABC", "result": 1,
//    "outputs": ["texte", "2"], "records": [["A", "x"], ["B", "y"]],
//    "rewrite": "AB", "fault": 0}
// "key" absent answers any call; "rewrite" absent leaves the input alone.
// A script file named by CCAM_SCRIPTED_ENGINE_SCRIPT (a JSON array of such
// objects, plus an optional {"lastError": "..."}) is read at the first call, so
// that another process (a host run by a test) can be scripted too.

#include <cstdint>

extern "C" {
void ScriptedEngine_reset(void);
void ScriptedEngine_setAnswer(const char *json);
void ScriptedEngine_setLastError(const char *bytes, uint32_t len);
// JSON array of the calls as "EntryPoint(arg|arg)"; valid until the next call.
const char *ScriptedEngine_calls(void);
}
