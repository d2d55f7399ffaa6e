#!/bin/sh
# veldor-find over a generated archive of thirty years (360 monthly
# collections, about 10 MB, 126 000 haiku), beside grep -c -F with the same
# word in Shift-JIS over the same files (the floor a user compares with,
# though it counts matches across characters) and iconv | grep -c (the
# right count by hand): a one-, two- and three-character word, a pen name,
# and the three characters a byte search finds inside others. The best of
# seven runs each, the files in the page cache; grep in the C locale, its
# fastest.
#   bench/find_vs_grep.sh [build-dir]
set -eu
BUILD=${1:-build}
FIND="$BUILD/veldor-find"
[ -x "$FIND" ] || { echo "no $FIND: build first (make build)" >&2; exit 1; }
DIR=$(mktemp -d /tmp/FINDVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT
ARC="$DIR/archive"
mkdir "$ARC"

# The archive: 350 haiku a month from 1991 to 2020, each of three parts
# (a season word, a middle, an end), laid out as the program writes them.
# Every character is three bytes of UTF-8, so awk counts them in bytes.
LC_ALL=C awk -v dir="$ARC" '
BEGIN {
  srand(1991)
  na = split("古池や 春雨や 朝霞 花冷えの 山笑ふ 若葉風 五月雨や 紫陽花の 夕立の 蝉時雨 炎天や 秋風や 月見酒 鈴虫の 紅葉散る 名月や 木枯しや 初雪の 冬の月 寒椿 雪明り 時雨るる 鰯雲 蛍火の 風鈴の 菜の花や 桜散る 夏草や 稲妻の 閧の声", A, " ")
  nb = split("蛙飛び込む 鐘の声聞く 橋を渡れば 路地裏光る じっと見つめる 窓の明るき 川の流れの 遠くの山の 母の手縫ひの 子らの声する 昼寝の猫の 古き寺の 夜の静けさ 駅のホームに ｶﾞﾗｽ戸の外 海の色濃き ﾌｨﾙﾑの中の 影の透きとほる 灯りのひとつ 石の匂ひの 雲の切れ間に 庭の片隅 田の面の水に 旅の途中の 竹の林の", B, " ")
  nc = split("水の音 ゆるやかに 花の昼 鳴りにけり 春の夜 暮れにけり 夏の雨 秋の声 冬の朝 道の端 明けにけり 人の影 静かなり 夢の跡 ひとり旅 帰り道 山の寺 月の宿 風の中 雨の音", C, " ")
  np = split("霞草 月舟 野分 小春 青嵐 花子 芭蕉 蕪村 一茶 白雲 秋桜 春水 冬木 夏目 雪舟 千鳥 若菜 菫 椿 梅香 柚子 桐 楓 蓮 葵 鶯 雲雀 朧 萩 桔梗 山吹 柳 藤 菖蒲 百合 牡丹 芙蓉 水仙 紫苑 竜胆", P, " ")
  for (y = 0; y < 30; y++) for (m = 1; m <= 12; m++) {
    name = sprintf("%02d年%02d月", (91 + y) % 100, m)
    file = dir "/" name ".txt"
    printf "【%s投句一覧】\r\n\r\n", name > file
    for (i = 0; i < 350; i++) {
      h = A[int(rand() * na) + 1] B[int(rand() * nb) + 1] C[int(rand() * nc) + 1]
      p = P[int(rand() * np) + 1]
      line = h
      for (k = length(h) / 3; k < 31; k++) line = line "　"
      line = line "   【" p
      for (k = length(p) / 3; k < 5; k++) line = line "　"
      printf "%s】\r\n", line > file
    }
    close(file)
  }
}'
for f in "$ARC"/*.txt; do
  iconv -f UTF-8 -t CP932 "$f" > "${f%.txt}.HIK"
  rm "$f"
done
cat "$ARC"/*.HIK > /dev/null

# The best of seven runs, its output to a file (GNU grep stops at the
# first match when it writes to /dev/null), less the time date itself takes
# to start: a shared machine only ever slows a run down.
best_of_seven() {
  best=
  for run in 1 2 3 4 5 6 7; do
    start=$(date +%s.%N)
    "$@" > "$DIR/out"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}
CLOCK=$(best_of_seven :)
seconds() { echo "$(best_of_seven "$@") - $CLOCK" | bc; }
sum() { awk -F: '{ n += $NF } END { print n + 0 }' "$DIR/out"; }
by_grep() { LC_ALL=C grep -c -F "$1" "$ARC"/*.HIK; }
by_hand() { iconv -f CP932 -t UTF-8 "$ARC"/*.HIK | LC_ALL=C.UTF-8 grep -c -F "$1"; }
ms() { printf '%7.1f ms' "$(echo "$1 * 1000" | bc -l)"; }

echo "archive: $(ls "$ARC" | wc -l) collections, $(du -sk "$ARC" | cut -f1) kB"
echo
echo "     veldor-find -c       grep -c -F  iconv | grep -c     found      grep   by hand     false  veldor-find (lines)"
row() {
  label=$1 word=$2
  shift 2
  sjis=$(printf '%s' "$word" | iconv -f UTF-8 -t CP932)
  FIND_S=$(seconds "$FIND" -c "$@" "$ARC")
  FOUND=$(sum)
  GREP_S=$(seconds by_grep "$sjis")
  GREP_N=$(sum)
  HAND_S=$(seconds by_hand "$word")
  HAND_N=$(cat "$DIR/out")
  LINES_S=$(seconds "$FIND" "$@" "$ARC")
  printf '%s (%.2f x)   %s       %s  %8d  %8d  %8d  %8d  %s   %s\n' "$(ms "$FIND_S")" \
    "$(echo "$FIND_S / $GREP_S" | bc -l)" "$(ms "$GREP_S")" "$(ms "$HAND_S")" \
    "$FOUND" "$GREP_N" "$HAND_N" "$((GREP_N - HAND_N))" "$(ms "$LINES_S")" "$label"
}
row "1 character 雨" 雨 雨
row "2 characters 時雨" 時雨 時雨
row "3 characters 水の音" 水の音 水の音
row "pen name 霞草" 霞草 --pen 霞草 ''
row "ﾌ (trail of の)" ﾌ ﾌ
row "閧 (り + の)" 閧 閧
row "ｶ (trail of じ)" ｶ ｶ
echo
echo "found: the haiku veldor-find finds; grep: the lines grep -c -F counts; by hand: the lines"
echo "iconv | grep -c counts; false: what grep counts that is not there. The last column: veldor-find"
echo "writing every haiku found, in UTF-8."
