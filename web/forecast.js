// The year's forecast of the person read (numerology_forecast_json), and
// the second person to compare with (web/comparison.js): their fields set
// up, drawn at each update of the reading.

// The JSON object's names of the transits, in their order.
const TRANSITS = [["physical", "Physical transit"], ["mental", "Mental transit"], ["spiritual", "Spiritual transit"]];
const ORDINALS = ["First", "Second", "Third", "Fourth"];

// Sets up the forecast's and the comparison's fields; `update` redraws the
// reading, of which they are parts.
function startTime(update) {
  // An empty year is this year, as the address keeps it.
  $("forecast-year").placeholder = String(new Date().getFullYear());
  for (const id of ["forecast-year", "other-name", "other-birth-date"]) {
    $(id).addEventListener("input", update);
    $(id).addEventListener("change", update);
  }
}

// Draws the forecast and the comparison of `person`: { core, name, born
// (readDate's), nameFlags (a name's), profileFlags (with the school's),
// dateFlags, ready (the reading was drawn) }.
function drawTime(person) {
  drawForecast(person);
  drawComparison(person);
}

// A field's refusal beside it, the field marked as in error.
function timeFieldMessage(id, text) {
  show(`${id}-message`, text);
  if (text) $(id).setAttribute("aria-invalid", "true");
  else $(id).removeAttribute("aria-invalid");
}

// The year asked for: { year } or { refusal } in the page's words.
function forecastYear() {
  const text = $("forecast-year").value.trim();
  if (text === "") return { year: Number($("forecast-year").placeholder) };
  if (!/^\d{1,4}$/.test(text)) return { refusal: `'${text}': a year is written in digits, as 2027` };
  return { year: Number(text) };
}

// One entry of the forecast's list, as the reading's entries are drawn.
function forecastEntry(core, label, number, working) {
  const row = element("div", "entry");
  row.append(element("dt", "", label));
  const shown = number === null ? { text: "", mark: "" } : valueText(plain(number));
  const value = element("dd", "number", shown.text);
  if (shown.mark) value.classList.add(shown.mark);
  row.append(value, element("dd", "keywords", number === null ? "" : core.keywords(N.NUMEROLOGY_KEYWORDS_NUMBER, number)),
    element("dd", "working", working));
  return row;
}

// Ages as the report words them: "ages 31 to 57", "age 58 on".
const agesOf = (part) => (part.to_age === null ? `age ${part.from_age} on` : `ages ${part.from_age} to ${part.to_age}`);

function drawForecast({ core, name, born, profileFlags, ready }) {
  const into = $("forecast");
  into.replaceChildren();
  show("forecast-message", "");
  const asked = forecastYear();
  timeFieldMessage("forecast-year", asked.refusal || "");
  if (!ready || asked.refusal) return;
  if (born.result !== N.NUMEROLOGY_OK) {
    show("forecast-message", "The forecast needs the birth date.");
    return;
  }
  const made = core.forecast(true, name, born.date, asked.year, profileFlags);
  if (made.result !== N.NUMEROLOGY_OK) {
    const said = forPeople(made.result, core.string(core.x.numerology_last_message()));
    // A year the reading cannot have is the year field's fault.
    if (made.result === N.NUMEROLOGY_BEFORE_BIRTH || made.result === N.NUMEROLOGY_BAD_CALENDAR_DATE) {
      const hint = made.result === N.NUMEROLOGY_BEFORE_BIRTH ? `: choose ${born.date.year} or a later year` : "";
      timeFieldMessage("forecast-year", `'${asked.year}': ${said}${hint}`);
    } else {
      show("forecast-message", `No forecast: ${said}.`);
    }
    return;
  }
  const forecast = JSON.parse(made.text);
  into.append(element("p", "profile-head", `Forecast of ${forecast.year}: age ${forecast.age} from the birthday in ${forecast.year}`));
  const list = element("dl", "group");
  list.id = "forecast-numbers";
  list.append(forecastEntry(core, "Personal year", forecast.personal_year, `beginning in ${forecast.year}`));
  list.append(forecastEntry(core, "Age", null, `${forecast.age} from the birthday in ${forecast.year}`));
  if (forecast.transits) {
    const parts = TRANSITS.map(([key]) => `${forecast.transits[key].letter} ${forecast.transits[key].worth}`);
    const reduced = forecast.essence.total === forecast.essence.number ? "" : ` \u2192 ${forecast.essence.number}`;
    list.append(forecastEntry(core, "Essence", forecast.essence.number,
      `of age ${forecast.age}: ${parts.join(" + ")} = ${forecast.essence.total}${reduced}`));
    for (const [key, label] of TRANSITS) {
      const transit = forecast.transits[key];
      list.append(forecastEntry(core, label, transit.worth,
        `${transit.letter}: ${transit.worth} year${transit.worth === 1 ? "" : "s"}, ` +
        `${transit.from_year === transit.to_year ? transit.from_year : `${transit.from_year}-${transit.to_year}`}` +
        ` (${transit.from_age === transit.to_age ? `age ${transit.from_age}` : `ages ${transit.from_age} to ${transit.to_age}`})`));
    }
  } else {
    list.append(forecastEntry(core, "Essence", null, "none: the forecast gives no transits for this name"));
  }
  const pinnacle = forecast.pinnacle;
  list.append(forecastEntry(core, `${ORDINALS[pinnacle.index - 1]} pinnacle`, pinnacle.number, `in effect: ${agesOf(pinnacle)}`));
  list.append(forecastEntry(core, `${ORDINALS[forecast.challenge.index - 1]} challenge`, forecast.challenge.number,
    "the challenge of the same years"));
  const cycle = forecast.period_cycle;
  list.append(forecastEntry(core, `Period cycle ${cycle.index}`, cycle.number, `in effect: ${agesOf(cycle)}`));
  into.append(list);
  // The twelve personal months, each of its month's first day.
  const picture = scrollPicture(`The personal months of ${forecast.year}`);
  const names = new Intl.DateTimeFormat("en", { month: "short", timeZone: "UTC" });
  const months = rowTable(`The personal months of ${forecast.year}, of each month's first day`,
    ["Month", "Personal month"],
    forecast.personal_months.map((number, index) => ({ title: names.format(Date.UTC(2000, index, 1)),
      value: valueText(plain(number)).text })));
  months.id = "forecast-months";
  picture.append(months);
  into.append(picture);
}
