#pragma once

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/MessageBoxes.h"
#include "platform/Pause.h"
#include "platform/ProcessTable.h"
#include "platform/ProgramStarter.h"
#include "platform/SignatureCrypto.h"
#include "platform/ZipExtractor.h"

namespace pelk {

// The system services the logic works with, handed in by whoever starts it:
// the real ones in the program, wrapped or scripted ones in tests.
struct Services {
  FileSystem& files;
  HttpClient& http;
  ZipExtractor& zip;
  ProcessTable& processes;
  ProgramStarter& programs;
  MessageBoxes& boxes;
  Clock& clock;
  Pause& pause;
  SignatureCrypto& signatures;
};

}  // namespace pelk
