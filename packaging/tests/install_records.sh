# SPDX-License-Identifier: MIT
# Sourced by the tests that install from the build: they keep the build's own install records
# (what the uninstall target removes) in $work and put them back when done.
# Needs $build and $work; call restore_install_records from the EXIT trap.
install_records=(install_manifest.txt install_folders.txt)
for record in "${install_records[@]}"; do
    [ ! -e "$build/$record" ] || cp -p "$build/$record" "$work/$record"
done
restore_install_records() {
    for record in "${install_records[@]}"; do
        rm -f "$build/$record"
        [ ! -e "$work/$record" ] || mv "$work/$record" "$build/$record"
    done
}
