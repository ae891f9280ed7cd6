// Two people compared (numerology_comparison_json): the person read and a
// second name and birth date, each pair of their core numbers with its
// relation by the rule the library names, and nothing more.

// The JSON object's names of the numbers, in the page's words.
const COMPARED = { life_path: "Life path", expression: "Expression", heart: "Heart's desire",
  personality: "Personality", birthday: "Birthday" };

// A pair's relation as the rule gives it: two numbers of one group match;
// of the others the rule says nothing, and the page neither.
function relationOf(pair) {
  if (pair.natural_match === null) return "not compared: a birth date is missing";
  return pair.natural_match ? "a natural match" : "not one group: the rule says nothing of this pair";
}

function drawComparison({ core, name, born, nameFlags, profileFlags, dateFlags, ready }) {
  const into = $("comparison");
  into.replaceChildren();
  show("comparison-message", "");
  const other = $("other-name").value;
  const dateText = $("other-birth-date").value;
  const otherBorn = core.readDate(dateText, dateFlags);
  timeFieldMessage("other-birth-date", dateComplete(dateText) ? dateMessage(dateText, otherBorn) : "");
  const numbers = core.numbersOf(other, nameFlags);
  timeFieldMessage("other-name", other === "" || numbers.result === N.NUMEROLOGY_OK ? ""
    : forPeople(numbers.result, core.string(core.x.numerology_last_message())));
  if (!ready || other === "" || numbers.result !== N.NUMEROLOGY_OK) return;
  if (otherBorn.result !== N.NUMEROLOGY_OK && otherBorn.result !== N.NUMEROLOGY_NO_DATE) return;
  const birth = born.result === N.NUMEROLOGY_OK ? born.date : null;
  const otherBirth = otherBorn.result === N.NUMEROLOGY_OK ? otherBorn.date : null;
  const made = core.comparison(true, name, birth, other, otherBirth, profileFlags);
  if (made.result !== N.NUMEROLOGY_OK) {
    show("comparison-message", `No comparison: ${forPeople(made.result, core.string(core.x.numerology_last_message()))}.`);
    return;
  }
  const compared = JSON.parse(made.text);
  const person = (one) => `${one.name}${one.birth_date ? `, born ${one.birth_date}` : ", no birth date"}`;
  into.append(element("p", "profile-head", `${person(compared.first)} and ${person(compared.second)}`));
  into.append(element("p", "", `Compared by the ${compared.rule}.`));
  const region = element("div", "scroll");
  region.tabIndex = 0;
  region.setAttribute("role", "region");
  region.setAttribute("aria-label", "The two people's numbers compared");
  const table = element("table");
  table.id = "comparison-pairs";
  const head = table.createTHead().insertRow();
  for (const title of ["Number", compared.first.name, compared.second.name, "By the rule"]) {
    const cell = element("th", "", title);
    cell.scope = "col";
    head.append(cell);
  }
  const body = table.createTBody();
  for (const pair of compared.pairs) {
    const row = body.insertRow();
    const label = element("th", "", COMPARED[pair.number] ?? pair.number);
    label.scope = "row";
    const side = (number, group) => (number === null ? "" : `${valueText(plain(number)).text} (${group})`);
    row.append(label, element("td", "count", side(pair.first, pair.first_group)),
      element("td", "count", side(pair.second, pair.second_group)), element("td", "", relationOf(pair)));
  }
  region.append(table);
  into.append(region);
}
