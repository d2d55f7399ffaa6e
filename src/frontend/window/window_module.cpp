/*
 * Creates the window front end for its caller, handing over the options and turning a
 * std::runtime_error into null plus its message.
 */
#include "frontend/window/window_module.h"

#include <stdexcept>

#include "frontend/window/window_frontend.h"

pc98::FrontEnd* veldor_open_window(frontend::WindowOptions* options, std::string* error) {
  try {
    return new frontend::WindowFrontEnd(std::move(*options));
  } catch (const std::runtime_error& e) {
    *error = e.what();
    return nullptr;
  }
}
