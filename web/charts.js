// The planes of expression and the Pythagorean birth chart in the reading,
// drawn from the JSON object's planes_of_expression and birth_chart; the
// chart by the grid drawing of the Lo Shu grid (gridPicture, reading.js).

// The chart's place of each digit as the page draws it: 3 6 9 at the top,
// 2 5 8 in the middle, 1 4 7 at the bottom.
const CHART_ROWS = [[3, 6, 9], [2, 5, 8], [1, 4, 7]];

// The reading's entries of the planes and the birth chart, by their keys
// in the JSON object's working; reading.js takes them into its own. A plane
// keeps its working's words ("7: j h n") and gets its bar.
const CHART_ENTRIES = [
  ...["physical", "mental", "emotional", "intuitive"].map((plane) => [`${plane}_plane`, {
    label: `${plane[0].toUpperCase()}${plane.slice(1)} plane`, words: true,
    picture: (reading) => planeBar(reading.json.planes_of_expression, plane) }]),
  ["birth_chart", { label: "Birth chart", picture: (reading) => birthChart(reading.json.birth_chart) }],
];

// One plane's count of letters as a bar, scaled to the name's letters.
function planeBar(planes, plane) {
  const picture = element("dd", "picture");
  const all = Object.values(planes).reduce((sum, count) => sum + count, 0);
  const bar = element("meter", "plane-bar");
  bar.min = 0;
  bar.max = Math.max(all, 1);
  bar.value = planes[plane];
  bar.setAttribute("aria-label", `${planes[plane]} of ${all} letters on the ${plane} plane`);
  picture.append(bar);
  return picture;
}

// The birth chart: each digit as often as the birth date holds it, its
// arrows of strength drawn solid and its arrows of weakness dashed.
function birthChart(chart) {
  const place = new Map();
  CHART_ROWS.forEach((digits, row) => digits.forEach((digit, column) => place.set(digit, [row, column])));
  const cells = CHART_ROWS.map((digits) => digits.map((digit) => {
    const count = chart.digits[digit - 1];
    return { text: String(digit).repeat(count), empty: count === 0,
      label: count === 0 ? `no ${digit}` : `${digit}, ${count === 1 ? "once" : `${count} times`}` };
  }));
  const arrow = (kind) => (name) => {
    const digits = name.split("-").map(Number);
    return { from: place.get(digits[0]), to: place.get(digits[2]), kind };
  };
  const lines = [...chart.full_arrows.map(arrow("full")), ...chart.empty_arrows.map(arrow("empty-line"))];
  const picture = gridPicture("Pythagorean birth chart of the birth date", cells, lines);
  const said = element("ul", "grid-said");
  for (const [what, arrows] of [["Arrows of strength (solid)", chart.full_arrows], ["Arrows of weakness (dashed)", chart.empty_arrows]]) {
    const item = element("li");
    item.append(element("strong", "", `${what}: `), arrows.join(", ") || "none");
    said.append(item);
  }
  picture.append(said);
  return picture;
}
