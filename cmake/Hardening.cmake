# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its own packages with (dpkg-buildflags with
# hardening=+all): fortified C library calls where the code is optimised,
# stack protector, and relocations resolved and made read-only at start.
# A sanitizer build has checks of its own and no optimisation to fortify.
if(NOT BAVELORIN_SANITIZE)
    add_compile_options(-fstack-protector-strong)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
