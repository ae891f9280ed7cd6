# Without a pyproject.toml pip builds with the setuptools installed (Debian's
# python3-setuptools), so that `pip install ./python` needs no network.
from setuptools import setup

setup()
