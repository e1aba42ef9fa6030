// no_script.cpp -- the headless host without a script player: its input is what a test sets
#include "platform/hosts/headless/player.h"

void PlayerReset() {}
void PlayerPoll() {}
void PlayerWaitKey() {}
