// Start-up and the main loop: runs until the window is closed, then returns
// the process exit status.
#pragma once

int runApplication();
