// The address of the page holds the whole reading after its #, which the
// browser never sends: the name, the dates and every setting that changes
// a number, so that a bookmark or a link opens the same reading.

// The settings the page keeps, by their names in the address: each
// control's id, and how its value is written and read back.
const ADDRESS_FIELDS = [
  ["name", "name"],
  ["born", "birth-date"],
  ["on", "on-date"],
  ["accents", "fold-accents", (box) => (box.checked ? "fold" : "keep"), (box, text) => { box.checked = text !== "keep"; }],
  ["order", "date-order", (select) => select.value, (select, text) => { select.value = ["day", "month"].includes(text) ? text : ""; }],
  ["grid", "grid-with-numbers", (box) => (box.checked ? "numbers" : "digits"), (box, text) => { box.checked = text === "numbers"; }],
  // The forecast's year, an empty one as the year it showed.
  ["year", "forecast-year", (field) => field.value || field.placeholder],
  ["with", "other-name"],
  ["with-born", "other-birth-date"],
];

// The school's rules by their keys: written where a rule is not the
// programs' own; a rule the address does not name is theirs.
function schoolFields() {
  return SCHOOL_CONTROLS.map(([id, key]) => [key, $(id)]);
}

// Writes the reading into the address; `shownOn` is the date the personal
// numbers were worked out for, kept where the field was left empty (today).
function keepInAddress(shownOn) {
  const fields = new URLSearchParams();
  for (const [key, id, write] of ADDRESS_FIELDS) {
    const control = $(id);
    fields.set(key, write ? write(control) : control.value);
  }
  if (!fields.get("on") && shownOn) fields.set("on", shownOn);
  for (const [key, select] of schoolFields()) {
    if (select.selectedIndex > 0) fields.set(key, select.value);
  }
  const hash = "#" + fields.toString().replace(/\+/g, "%20");
  if (location.hash !== hash) history.replaceState(null, "", hash);
}

// Sets the controls from the address; those it does not name keep their
// state.
function readAddress() {
  if (!location.hash) return;
  const fields = new URLSearchParams(location.hash.slice(1));
  for (const [key, id, , read] of ADDRESS_FIELDS) {
    if (!fields.has(key)) continue;
    const control = $(id);
    if (read) read(control, fields.get(key));
    else control.value = fields.get(key);
  }
  for (const [key, select] of schoolFields()) {
    select.value = fields.get(key) ?? "";
    // An unknown choice is the programs' own.
    if (select.selectedIndex < 0) select.selectedIndex = 0;
  }
}
