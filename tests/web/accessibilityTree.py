"""The page as a screen reader finds it: Chromium's accessibility tree, read over the DevTools
protocol (Accessibility.getFullAXTree), and its nodes pressed as a screen reader presses them."""


class Node:
    """One node of the tree that is not ignored: its role, name, properties and the nodes
    below it that are not ignored either."""

    def __init__(self, raw, tree):
        self.raw = raw
        self.tree = tree
        self.role = raw.get("role", {}).get("value")
        self.name = raw.get("name", {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value")
                           for p in raw.get("properties", [])}

    @property
    def children(self):
        found = []
        for child in self.raw.get("childIds", []):
            node = self.tree.nodes.get(child)
            if node is None:
                continue
            if node.raw.get("ignored"):
                found.extend(node.children)
            else:
                found.append(node)
        return found

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def text(self):
        """What the node's text reads, its static texts one after the other."""
        return "".join(node.name for node in self.descendants() if node.role == "StaticText")

    def find_all(self, role, name=None):
        return [node for node in self.descendants()
                if node.role == role and (name is None or node.name == name)]


class Tree(Node):
    """The whole tree, from the page's root."""

    def __init__(self, page):
        page.call("Accessibility.enable")
        raw = page.call("Accessibility.getFullAXTree")["nodes"]
        self.page = page
        self.nodes = {}
        for entry in raw:
            self.nodes[entry["nodeId"]] = Node(entry, self)
        root = next(entry for entry in raw if not entry.get("parentId"))
        super().__init__(root, self)

    def every_name(self):
        return [node.name for node in self.descendants()]


def call_on_element(page, node, function):
    """Calls a JavaScript function with the node's element as this."""
    element = page.call("DOM.resolveNode", backendNodeId=node.raw["backendDOMNodeId"])
    page.call("Runtime.callFunctionOn", objectId=element["object"]["objectId"],
              functionDeclaration=function)


def press(page, node):
    """A node's default action, as a screen reader takes it: a click on its element."""
    call_on_element(page, node, "function () { this.click(); }")


def focus(page, node):
    """The focus moved to a node, as a screen reader moves it."""
    call_on_element(page, node, "function () { this.focus(); }")
