// The waits the program's behaviour fixes, in one place so tests can shorten them.
#pragma once

struct ProgramWaitTimes
{
    int splashMs = 2500;           // the splash picture closes itself after this
    int trayRetryMs = 2000;        // between two tries to show the tray icon
    int busyDatabaseRetryMs = 100; // a call waits while another routine's transaction is open
    int storeRetryMs = 5000;       // calls the database refused are stored again after this
    int mapPollMs = 100;           // a map launcher polls the running map program
    int mapWindowLimitMs = 30000;  // a map program's main window must have answered by then
    int portSettleMs = 500;        // around the serial port's test-open in the settings dialog
    int imageToolPollMs = 100;     // a designer looks for the started image-picking tool's window
    int imageToolLimitMs = 30000;  // the tool's window must have appeared by then
};

// The program's wait times; tests change them before the windows that use them start.
ProgramWaitTimes &WaitTimes();
