# Shared by the package checks: the files an install puts under the prefix,
# relative to it, one a line, sorted. $1 is the source folder.
installed_files() {
  local source=$1
  {
    printf '%s\n' bin/tavrin bin/tavrin-cli \
      share/applications/tavrin.desktop \
      share/icons/hicolor/scalable/apps/tavrin.svg \
      share/mime/packages/tavrin.xml share/tavrin/tavrin.hlp \
      share/metainfo/io.github.tavrin.tavrin.metainfo.xml \
      share/man/man1/tavrin.1.gz share/man/man1/tavrin-cli.1.gz \
      share/doc/tavrin/README.md share/doc/tavrin/examples/README.md \
      share/doc/tavrin/copyright share/doc/tavrin/changelog.gz
    for file in "$source"/examples/*.lad "$source"/examples/*.ltest; do
      echo "share/doc/tavrin/examples/$(basename "$file")"
    done
    for file in "$source"/docs/*.png; do
      echo "share/doc/tavrin/docs/$(basename "$file")"
    done
  } | LC_ALL=C sort
}

# Prints a failure and remembers it; the script exits 1 at the end.
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
