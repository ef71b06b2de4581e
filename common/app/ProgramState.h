// Program-wide state of the call road that windows of several rooms read or set.
#pragma once

extern bool AcceptCalls;  // telephony messages are handled
extern bool PopupEnabled; // windows may pop up for a call
extern bool HdiInstalled; // dictionary data installed on the hard disk
