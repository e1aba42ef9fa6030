// player.h -- where the headless host hands its polls and key waits to the script player
#pragma once

// Defined by the script player (script_player.cpp), or as nothing for a program that plays
// no script (no_script.cpp): the host target a program links picks one.
void PlayerReset();   // HeadlessReset: the script and its place are gone
void PlayerPoll();    // each HostPoll, after the present: the script's lines up to a `passes`
void PlayerWaitKey(); // HostWaitKey, after the present: lines until a key or the end
