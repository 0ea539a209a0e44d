#!/usr/bin/env bash
# Takes the README's picture of the main window: the program runs under a virtual display
# from a temporary folder, with the example project open.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp build/zivizazida "$dir/"
mkdir -p "$dir/PROJECTS"
cp -r examples/Plant_A "$dir/PROJECTS/"
cat > "$dir/Zivizazida.xml" <<'XML'
<Conf_Settings><lastproj><projectname>Plant_A</projectname></lastproj></Conf_Settings>
XML
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  '$dir/zivizazida' & pid=\$!
  sleep 3
  import -window root -crop 694x528+165+120 +repage docs/main_window.png
  kill \$pid"
echo "docs/main_window.png written"
