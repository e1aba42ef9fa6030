// keyboard.cpp -- the fifteen-key buffer and the keyboard functions 0 to 2
#include "platform/dos/keyboard.h"

#include "platform/dos/trace.h"
#include "platform/interface/host.h"

static KeyCode KeyRing[KeyBufferSize]; // oldest key at KeyHead
static int KeyHead         = 0;
static int KeyCount        = 0;
static bool LastPushInRing = false; // the newest push was kept, so its character may follow

static void TraceKey(const char* call, bool found, const KeyCode& key) {
    if (found)
        Trace("%s -> 0x%02X %u", call, key.Scan, key.Char);
    else
        Trace("%s -> none", call);
}

bool KeyboardTake(KeyCode& key) {
    if (KeyCount == 0) return false;
    key     = KeyRing[KeyHead];
    KeyHead = (KeyHead + 1) % KeyBufferSize;
    --KeyCount;
    return true;
}

int KeyboardCount() {
    return KeyCount;
}

// Function 0: the BIOS would wait; the callers only read after a peek, so an empty buffer
// answers at once.
bool KeyboardRead(KeyCode& key) {
    bool found = KeyboardTake(key);
    TraceKey("key 0", found, key);
    return found;
}

// Function 1: the host takes its pending events first, so a key just pressed is seen.
bool KeyboardPeek(KeyCode& key) {
    HostPump();
    bool found = KeyCount > 0;
    if (found) key = KeyRing[KeyHead];
    TraceKey("key 1", found, key);
    return found;
}

// Function 2: reading the shift byte is one poll of the input.
uint8_t KeyboardShiftState() {
    HostPoll();
    uint8_t shift = HostShiftState();
    Trace("key 2 -> 0x%02X", shift);
    return shift;
}

bool KeyboardPush(KeyCode key) {
    LastPushInRing = KeyCount < KeyBufferSize;
    if (!LastPushInRing) return false;
    KeyRing[(KeyHead + KeyCount) % KeyBufferSize] = key;
    ++KeyCount;
    return true;
}

// Reads take the oldest key, so while any key waits the newest push is the last one.
void KeyboardSetLastChar(uint8_t ch) {
    if (!LastPushInRing || KeyCount == 0) return;
    KeyRing[(KeyHead + KeyCount - 1) % KeyBufferSize].Char = ch;
}

void KeyboardClear() {
    KeyHead        = 0;
    KeyCount       = 0;
    LastPushInRing = false;
}
