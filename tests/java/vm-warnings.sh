# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Sourced by the scripts that run a virtual machine for a test:
# vm_warnings LOG prints, with their line numbers, the lines of LOG in which
# the virtual machine warned, and succeeds when there is one.
#
# -Xcheck:jni reports through lines such as "WARNING in native method: ..."
# and "WARNING: JNI local refs: ..."; the JDK's other warnings, and the
# local-reference agent's, start alike. The virtual machine's own warnings
# read "OpenJDK 64-Bit Server VM warning: ..." (the VM's name differs between
# ports), or "[0.012s][warning][gc] ..." through its log.
vm_warnings() {
  grep -nE '^WARNING|WARNING in native method|FATAL ERROR in native method| VM warning: |\[warning *\]' "$1"
}
