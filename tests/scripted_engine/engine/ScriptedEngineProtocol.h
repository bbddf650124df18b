#pragma once

// What the scripted engine library exports besides the engine's entry points.
// Answers cross the library's C boundary as JSON objects (both sides read them
// into ScriptedEngine::Answer):
//   {"entry": "Libelle_CCAM_K4", "key": "ABC", "result": 1,
//    "outputs": ["texte", "2"], "records": [["A", "x"], ["B", "y"]],
//    "rewrite": "AB", "fault": 0}
// "key" absent answers any call; "rewrite" absent leaves the input alone.
// A script file named by CCAM_SCRIPTED_ENGINE_SCRIPT (a JSON array of such
// objects, plus an optional {"lastError": "..."}) is read at the first call, so
// that another process (a host run by a test) can be scripted too.

#include <cstdint>

namespace ScriptedEngine {

// How the engine spoils an answer ("fault"), to reach the component's boundary checks.
enum class Fault : int32_t {
    None = 0,
    NullText = 1,        // leaves a NULL string handle where a text is due
    NullArray = 2,       // sets the array handle to NULL
    CountTooLarge = 3,   // returns more records than it filled
    WrongRecordSize = 4, // replaces the array by one of another record kind
    NullField = 5,       // leaves a NULL string inside a record
    ReplacedBuffer = 6,  // GetLastError_CCAM_K4 frees the error buffer and stores a string of its own
    LostTerminator = 7,  // overwrites the NUL that ends the first input text with a 'Z'
};

} // namespace ScriptedEngine

extern "C" {
void ScriptedEngine_reset(void);
void ScriptedEngine_setAnswer(const char *json);
void ScriptedEngine_setLastError(const char *bytes, uint32_t len);
// JSON array of the calls as "EntryPoint(arg|arg)"; valid until the next call.
const char *ScriptedEngine_calls(void);
}
