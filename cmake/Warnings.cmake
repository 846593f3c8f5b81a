add_library(vantor_warnings INTERFACE)
# Designated initializers that leave members to their defaults are the intended style; gcc 12 still warns.
target_compile_options(vantor_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(VANTOR_WARNINGS_AS_ERRORS)
  target_compile_options(vantor_warnings INTERFACE -Werror)
endif()
